// Lazily loaded pages. A module that cannot be loaded (offline, or gone with a newer
// build, in which case the address answers with the page's HTML) starts the guarded
// reload even when the loader itself did not report it; the error then reaches the
// nearest offline lazy boundary. `preload` requests the module ahead of its first render.
//
// A page whose module is already there draws at once. React's own lazy suspends at each
// first render even then, and React shows the content that follows a suspension no earlier
// than 300 ms after the fallback: a chain of guards, layout and page paid that at each link.

import { createElement, type ComponentProps, type ComponentType } from "react";
import { isModuleLoadError, reloadAfterChunkError } from "./chunkReload";

// Any component, whatever its properties.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyComponent = ComponentType<any>;

export type LazyPage<Component extends AnyComponent> = ComponentType<ComponentProps<Component>> & {
  /** Requests the module; settles once it is there or has failed. */
  preload(): Promise<void>;
};

export function lazyPage<Module extends Record<Name, AnyComponent>, Name extends keyof Module & string>(
  load: () => Promise<Module>,
  name: Name,
): LazyPage<Module[Name]> {
  let loaded: Module[Name] | null = null;
  let failure: { error: unknown } | null = null;
  let loading: Promise<void> | null = null;
  const request = () =>
    (loading ??= load().then(
      (module) => {
        loaded = module[name];
      },
      (error: unknown) => {
        if (isModuleLoadError(error)) reloadAfterChunkError();
        failure = { error };
      },
    ));

  function Page(props: ComponentProps<Module[Name]>) {
    if (loaded) return createElement(loaded, props);
    if (failure) throw failure.error;
    // Suspends as React's own lazy does, until the module is there or has failed.
    throw request();
  }
  Page.displayName = `lazy(${name})`;
  return Object.assign(Page, { preload: request });
}
