// The tasks section's filters.

export function TaskFilters() {
  return null;
}
