// Builds API paths from values that may come from the page address or from the user:
// each value becomes exactly one encoded path segment, so "../auth" can never climb
// out of the path it is put into.

export class UnsafePathSegmentError extends Error {
  constructor(value: string) {
    super(`not usable as a path segment: ${JSON.stringify(value)}`);
    this.name = "UnsafePathSegmentError";
  }
}

export function pathSegment(value: string | number): string {
  const text = String(value);
  // "." and ".." stay dot segments even when percent-encoded, so they are refused.
  if (text === "" || text === "." || text === "..") throw new UnsafePathSegmentError(text);
  return encodeURIComponent(text);
}

/** Tagged template: apiPath`/enterprise/${uuid}/uuid`. */
export function apiPath(literals: TemplateStringsArray, ...values: (string | number)[]): string {
  return literals.reduce((path, literal, index) => {
    const value = values[index - 1];
    return path + (value === undefined ? "" : pathSegment(value)) + literal;
  });
}
