// What the realtime connections let go of at sign-out. The connections register it when
// they are created, so that signing out does not itself open them.

let release: () => void = () => undefined;

export function setRealtimeSignOutRelease(next: (() => void) | null): void {
  release = next ?? (() => undefined);
}

export function releaseRealtimeAtSignOut(): void {
  release();
}
