// What a new sign-in starts without: the areas register what they keep for the tab only
// (the paused board filters, say), and it is emptied whenever an account signs in.

const resets: (() => void)[] = [];

export function registerSignInReset(reset: () => void): void {
  resets.push(reset);
}

export function resetAtSignIn(): void {
  for (const reset of resets) reset();
}
