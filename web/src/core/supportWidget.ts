// The support widget. Starts nothing until the widget is built.

export function useSupportWidget(): void {
  // no support widget yet
}
