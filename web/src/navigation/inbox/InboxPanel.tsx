// The inbox panel at the frame's right edge, opened through the inbox panel state.

export function InboxPanel() {
  return null;
}
