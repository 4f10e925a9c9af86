/** jsdom has no ResizeObserver, with which some widgets measure themselves, nor scrollIntoView. */
export function stubResizeObserver(): void {
  class NoResizeObserver {
    observe() {}
    unobserve() {}
    disconnect() {}
  }
  Object.defineProperty(window, "ResizeObserver", { value: NoResizeObserver, configurable: true });
  Element.prototype.scrollIntoView ??= () => undefined;
}
