// The home section's favourites and environment tree.

export function HomeTree() {
  return null;
}
