// What is worked out once from an object and kept with it, for as long as the object lives.

export function remembered<K extends object, T>(cache: WeakMap<K, T>, key: K, work: (key: K) => T): T {
  let value = cache.get(key);
  if (value === undefined) {
    value = work(key);
    cache.set(key, value);
  }
  return value;
}
