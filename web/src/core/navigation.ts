// Navigation from outside components: the router registers its navigate function
// while the application frame is mounted; before that a route is a full page load.

export interface NavigateOptions {
  /** Replace the current history entry instead of adding one. */
  replace?: boolean;
}

export type Navigator = (route: string, options?: NavigateOptions) => void;

let registered: Navigator | null = null;

export function setNavigator(next: Navigator | null): void {
  registered = next;
}

/** Whether navigation stays inside the page (false: a route is a full page load). */
export function hasNavigator(): boolean {
  return registered !== null;
}

export function navigateTo(route: string, options?: NavigateOptions): void {
  if (registered) {
    if (options) registered(route, options);
    else registered(route);
  } else if (options?.replace) {
    window.location.replace(route);
  } else {
    window.location.assign(route);
  }
}
