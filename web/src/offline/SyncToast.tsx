// The synchronisation progress notice. Shows nothing until the incremental
// synchronisation is built.

export function SyncToast() {
  return null;
}
