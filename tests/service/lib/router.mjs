// A table of routes: method plus a path pattern whose ":name" parts match one segment.

/** The expression matching a path pattern, and the names of its ":name" parts in order. */
export function pathPattern(pattern) {
  const names = [];
  const source = pattern
    .split("/")
    .map((part) => {
      if (!part.startsWith(":")) return part.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
      names.push(part.slice(1));
      return "([^/]+)";
    })
    .join("/");
  return { regex: new RegExp(`^${source}/?$`), names };
}

export class Router {
  #routes = [];

  /** `options.maxBodyBytes`: the largest body the route reads (the reader's default otherwise). */
  add(method, pattern, handler, options = {}) {
    this.#routes.push({ method, ...pathPattern(pattern), handler, maxBodyBytes: options.maxBodyBytes });
    return this;
  }

  get(pattern, handler, options) {
    return this.add("GET", pattern, handler, options);
  }

  post(pattern, handler, options) {
    return this.add("POST", pattern, handler, options);
  }

  put(pattern, handler, options) {
    return this.add("PUT", pattern, handler, options);
  }

  patch(pattern, handler, options) {
    return this.add("PATCH", pattern, handler, options);
  }

  delete(pattern, handler, options) {
    return this.add("DELETE", pattern, handler, options);
  }

  /** The handler, path parameters and body limit for a request, or null. */
  match(method, path) {
    for (const route of this.#routes) {
      if (route.method !== method) continue;
      const found = route.regex.exec(path);
      if (!found) continue;
      const params = {};
      route.names.forEach((name, index) => {
        params[name] = decodeURIComponent(found[index + 1]);
      });
      return { handler: route.handler, params, maxBodyBytes: route.maxBodyBytes };
    }
    return null;
  }
}
