// Characters an HTTP header value can carry: tab, visible ASCII, space and the
// Latin-1 range. A line break or another control character would make the browser
// refuse the whole request.
const HEADER_VALUE = /^[\t\x20-\x7e\x80-\xff]*$/;

export function isHeaderSafe(value: string): boolean {
  return HEADER_VALUE.test(value);
}
