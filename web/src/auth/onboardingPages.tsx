// The onboarding layout and the onboarding guard in the route table; they only render
// the route below them.

import { Outlet } from "react-router";

export function OnboardingLayout() {
  return <Outlet />;
}

export function OnboardingGuard() {
  return <Outlet />;
}
