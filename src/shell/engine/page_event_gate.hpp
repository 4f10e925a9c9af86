#pragma once
// When the program's events may reach the page. From a load's start they wait; they go to the
// new document once it has committed and its bridge is up. A load that fails before it commits
// leaves them to the page still shown.
//
// The bridge's "ready" comes over the page's own socket and the load events over the engine's
// connection, so a new document's ready can come before its commit: it still counts.

namespace shell {

class PageEventGate {
public:
    void load_started();
    void load_committed();
    void load_finished();
    void bridge_ready();

    // Whether events go out now.
    bool open() const { return ready_ && !provisional_; }

private:
    bool ready_ = false;               // the shown document's bridge is up
    bool provisional_ = false;         // a load has started and not yet committed or ended
    bool ready_since_started_ = false;  // a bridge came up after the last load's start
};

}  // namespace shell
