/*
 * Keeps three flags from load and bridge signals; a commit replaces `ready_` with
 * `ready_since_started_`, dropping the old document's readiness.
 */
#include "shell/engine/page_event_gate.hpp"

namespace shell {

void PageEventGate::load_started() {
    provisional_ = true;
    ready_since_started_ = false;
}

void PageEventGate::load_committed() {
    provisional_ = false;
    ready_ = ready_since_started_;
}

void PageEventGate::load_finished() { provisional_ = false; }

void PageEventGate::bridge_ready() {
    ready_ = true;
    ready_since_started_ = true;
}

}  // namespace shell
