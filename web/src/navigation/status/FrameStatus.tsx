// What the frame does beside its content: the title-bar buttons, the desktop banner and the spreadsheet job toasts.

export function FrameStatus() {
  return null;
}
