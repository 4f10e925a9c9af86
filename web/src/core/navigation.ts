// Navigation from outside components: the router registers its navigate function
// while the application frame is mounted; before that a route is a full page load.

export type Navigator = (route: string) => void;

let registered: Navigator | null = null;

export function setNavigator(next: Navigator | null): void {
  registered = next;
}

export function navigateTo(route: string): void {
  if (registered) registered(route);
  else window.location.assign(route);
}
