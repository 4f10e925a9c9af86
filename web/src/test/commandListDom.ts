// jsdom has no ResizeObserver nor scrollIntoView, which the command list uses.

import { vi } from "vitest";

export function stubCommandListDom(): void {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
  Element.prototype.scrollIntoView = () => undefined;
}
