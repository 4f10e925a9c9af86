// The sidebar footer's desktop update card.

export function DesktopUpdateCard() {
  return null;
}
