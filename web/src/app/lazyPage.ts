// Lazily loaded pages. A module that cannot be loaded (offline, or gone with a newer
// build, in which case the address answers with the page's HTML) starts the guarded
// reload even when the loader itself did not report it; the error then reaches the
// nearest offline lazy boundary. `preload` requests the module ahead of its first render.
//
// A page whose module has already arrived (preloaded) renders it at once instead of
// going through React's `lazy`, which suspends for a turn even then: the fallback would be
// committed, and React holds back the content that replaces a fallback for up to 300 ms.

import { createElement, lazy, useState, type ComponentProps, type ComponentType } from "react";
import { isModuleLoadError, reloadAfterChunkError } from "./chunkReload";

// Any component, whatever its properties.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyComponent = ComponentType<any>;

export type LazyPage<Component extends AnyComponent> = ComponentType<ComponentProps<Component>> & { preload(): void };

export function lazyPage<Module extends Record<Name, AnyComponent>, Name extends keyof Module & string>(
  load: () => Promise<Module>,
  name: Name,
): LazyPage<Module[Name]> {
  let loaded: Module[Name] | undefined;
  const loadPage = async () => (loaded = (await load())[name]);
  const page = lazy(async () => {
    try {
      return { default: await loadPage() };
    } catch (error) {
      if (isModuleLoadError(error)) reloadAfterChunkError();
      throw error;
    }
  });
  function Page(props: ComponentProps<Module[Name]>) {
    // Chosen at mount, so that a page drawn through `lazy` is not mounted anew once loaded.
    const [component] = useState<AnyComponent>(() => loaded ?? page);
    return createElement(component, props);
  }
  Page.displayName = `lazyPage(${name})`;
  // A failed preload is left to the render's own load, which reports it.
  return Object.assign(Page, { preload: () => void loadPage().catch(() => undefined) });
}
