// The profile and enterprise menu: in the sidebar footer, and compact in the phone rail.

export function ProfileMenu({ compact = false }: { compact?: boolean }) {
  return <div data-slot="profile-menu" data-compact={compact} />;
}
