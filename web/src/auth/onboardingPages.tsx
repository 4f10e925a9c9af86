// The account and onboarding pages in the route table. Until they are built they show
// the not-found page; the verified-address and onboarding guards and the onboarding
// layout only render the route below them.

import { Outlet } from "react-router";

export {
  NotFoundPage as InvitePage,
  NotFoundPage as ReferralInvitePage,
  NotFoundPage as SignUpPage,
  NotFoundPage as SignUpInvitePage,
  NotFoundPage as ForgotPasswordPage,
  NotFoundPage as ResetPasswordPage,
  NotFoundPage as EmailVerifiedPage,
  NotFoundPage as VerifyEmailPage,
  NotFoundPage as OnboardingStepPage,
  NotFoundPage as FirstEnterprisePage,
  NotFoundPage as CheckoutSuccessPage,
} from "../core/NotFoundPage";

export function OnboardingLayout() {
  return <Outlet />;
}

export function VerifiedAddressGuard() {
  return <Outlet />;
}

export function OnboardingGuard() {
  return <Outlet />;
}
