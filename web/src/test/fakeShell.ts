// A recording stand-in for the desktop shell's bridge, for tests of the page's shell behaviour.
//
//   const shell = installFakeShell({ open_native_url: false, "plugin:shell|open": null });
//   shell.answer("get_idle_seconds", () => 42);        // a reply per command: a value or a function of the args
//   shell.answer("open_native_url", () => { throw "no handler" });   // a throw rejects with its text
//   shell.emit("deep-link://new-url", ["oxel://app/c/1"]);
//   expect(shell.callsOf("plugin:shell|open")).toEqual([{ path: "https://x.test" }]);
//
// It behaves as the shell's bridge does: answers are asynchronous, rejections are texts, a
// command without a reply rejects with "command NAME not found", listeners run in the order
// they were registered and one that throws does not stop the others. Installing makes the page
// count as inside the shell; the fake is removed when the test that installed it ends (called
// from a test or from beforeEach).

import { onTestFinished } from "vitest";
import { shellBridgeGlobal, type BridgeArgs, type BridgeEvent } from "../core/shell/bridge";

/** A fixed answer, or a function of the call's arguments that answers (a promise too) or throws. */
export type FakeReply = ((args: BridgeArgs) => unknown) | string | number | boolean | null | object;

export interface RecordedCall {
  command: string;
  args: BridgeArgs;
}

export interface FakeShell {
  /** Every call, in the order the page made them. */
  readonly calls: RecordedCall[];
  /** The arguments of each call of one command. */
  callsOf(command: string): BridgeArgs[];
  /** Sets (or replaces) the reply to a command. */
  answer(command: string, reply: FakeReply): void;
  /** Delivers an event to the page's listeners, as the native side emits it. */
  emit(event: string, payload: unknown): void;
  listenerCount(event: string): number;
  uninstall(): void;
}

function rejectionText(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason);
}

export function installFakeShell(replies: Record<string, FakeReply> = {}): FakeShell {
  const answers = new Map<string, FakeReply>(Object.entries(replies));
  const calls: RecordedCall[] = [];
  const listeners = new Map<string, Map<number, (event: BridgeEvent) => void>>();
  let nextId = 1;

  const reply = async (command: string, args: BridgeArgs): Promise<unknown> => {
    await Promise.resolve();
    if (!answers.has(command)) throw `command ${command} not found`;
    const given = answers.get(command);
    try {
      const value = typeof given === "function" ? await (given as (args: BridgeArgs) => unknown)(args) : given;
      return value === undefined ? null : value;
    } catch (reason) {
      throw rejectionText(reason);
    }
  };

  const deliver = (event: string, payload: unknown) => {
    for (const [id, handler] of [...(listeners.get(event) ?? [])]) {
      try {
        handler({ event, id, payload });
      } catch (error) {
        console.error(`[fake shell] listener of ${event} failed:`, error);
      }
    }
  };

  const bridge = Object.freeze({
    invoke(command: string, args: BridgeArgs) {
      calls.push({ command, args });
      return reply(command, args);
    },
    listen(event: string, handler: (event: BridgeEvent) => void) {
      const id = nextId++;
      if (!listeners.has(event)) listeners.set(event, new Map());
      listeners.get(event)?.set(id, handler);
      return id;
    },
    unlisten(event: string, id: number) {
      listeners.get(event)?.delete(id);
    },
    deliver,
  });

  Object.defineProperty(window, shellBridgeGlobal, { value: bridge, configurable: true });
  const uninstall = () => {
    if ((window as unknown as Record<string, unknown>)[shellBridgeGlobal] === bridge) {
      Reflect.deleteProperty(window, shellBridgeGlobal);
    }
  };
  onTestFinished(uninstall);

  return {
    calls,
    callsOf: (command) => calls.filter((call) => call.command === command).map((call) => call.args),
    answer: (command, given) => void answers.set(command, given),
    emit: deliver,
    listenerCount: (event) => listeners.get(event)?.size ?? 0,
    uninstall,
  };
}
