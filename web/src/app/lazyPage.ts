// Lazily loaded pages. A module that cannot be loaded (offline, or gone with a newer
// build, in which case the address answers with the page's HTML) starts the guarded
// reload even when the loader itself did not report it; the error then reaches the
// nearest offline lazy boundary.

import { lazy, type ComponentType, type LazyExoticComponent } from "react";
import { isModuleLoadError, reloadAfterChunkError } from "./chunkReload";

// Any component, whatever its properties, as React's own lazy takes it.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyComponent = ComponentType<any>;

export function lazyPage<Module extends Record<Name, AnyComponent>, Name extends keyof Module & string>(
  load: () => Promise<Module>,
  name: Name,
): LazyExoticComponent<Module[Name]> {
  return lazy(async () => {
    try {
      return { default: (await load())[name] };
    } catch (error) {
      if (isModuleLoadError(error)) reloadAfterChunkError();
      throw error;
    }
  });
}
