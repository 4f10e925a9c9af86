// The incremental synchronisation's triggers. Triggers nothing until the
// synchronisation is built.

export function useIncrementalSync(): void {
  // no incremental synchronisation yet
}
