// Lazily loaded pages. A module that cannot be loaded (offline, or gone with a newer
// build, in which case the address answers with the page's HTML) starts the guarded
// reload even when the loader itself did not report it; the error then reaches the
// nearest offline lazy boundary. `preload` requests the module ahead of its first render.

import { lazy, type ComponentType, type LazyExoticComponent } from "react";
import { isModuleLoadError, reloadAfterChunkError } from "./chunkReload";

// Any component, whatever its properties, as React's own lazy takes it.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyComponent = ComponentType<any>;

export type LazyPage<Component extends AnyComponent> = LazyExoticComponent<Component> & { preload(): void };

export function lazyPage<Module extends Record<Name, AnyComponent>, Name extends keyof Module & string>(
  load: () => Promise<Module>,
  name: Name,
): LazyPage<Module[Name]> {
  const page = lazy(async () => {
    try {
      return { default: (await load())[name] };
    } catch (error) {
      if (isModuleLoadError(error)) reloadAfterChunkError();
      throw error;
    }
  });
  // A failed preload is left to the render's own load, which reports it.
  return Object.assign(page, { preload: () => void load().catch(() => undefined) });
}
