// The sidebar's upload and failed-action cards.

export function SidebarStatusCards() {
  return null;
}
