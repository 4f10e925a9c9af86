// The onboarding layout and the verified-address and onboarding guards in the route
// table; they only render the route below them.

import { Outlet } from "react-router";

export function OnboardingLayout() {
  return <Outlet />;
}

export function VerifiedAddressGuard() {
  return <Outlet />;
}

export function OnboardingGuard() {
  return <Outlet />;
}
