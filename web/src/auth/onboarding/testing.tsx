// Test frame of the wizard: the onboarding layout and the guard at their routes, as the
// route table has them, with a session, translations without tables, the network and a
// current enterprise that the steps and the test can change.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { StrictMode, useState } from "react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { EnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { LocationProbe, scriptApi } from "../../core/enterprise/testing";
import { NetworkProvider } from "../../core/NetworkProvider";
import { AuthProvider } from "../../core/session/AuthProvider";
import { testTranslations } from "../../kit/testing/renderKit";
import { Toaster } from "../../kit/toast";
import { TooltipProvider } from "../../kit/ui/tooltip";
import { enterpriseValue } from "../../settings/testing";
import type { AnswerTable } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { OnboardingGuard } from "./OnboardingGuard";
import { OnboardingLayout } from "./OnboardingLayout";
import type { OnboardingStatus } from "./onboardingApi";
import { ONBOARDING_STEPS } from "./onboardingSteps";
import { OnboardingStepPage } from "./OnboardingStepPage";

export const USER = { id: 1, name: "Ana Souza", email: "ana@example.com", email_verified_at: "2024-01-10T12:00:00Z" };
export const ACME: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };
export const BETA: Enterprise = { id: 4, uuid: "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", name: "Beta" };

const SLOW_MOVE_MS = 10_000;

/** Waits for the page to stand at `path`; a move through the guard and the layout can be slow under load. */
export function expectLocation(path: string): Promise<void> {
  return waitFor(() => {
    if (screen.getByTestId("location").textContent !== path) throw new Error(`not at ${path}: ${screen.getByTestId("location").textContent ?? ""}`);
  }, { timeout: SLOW_MOVE_MS });
}

export const statusAnswer = (status: OnboardingStatus) => () => HttpResponse.json(status);

/** A status at a stage, with every step pending unless `fields` say otherwise. */
export function statusAt(stage: string, fields: OnboardingStatus = {}): OnboardingStatus {
  return { is_completed: false, next_stage: stage, update_enterprise: "pending", invite_member: "pending", create_environment: "pending", plan: "pending", ...fields };
}

/** The user, the user's enterprises and the enterprise check of the landing, then `routes`; anything else {}. */
export function scriptOnboardingApi(routes: AnswerTable) {
  return scriptApi({
    "GET /auth/me": () => HttpResponse.json(USER),
    [`GET /user/access/enterprise/${USER.id}`]: () => HttpResponse.json({ enterprise_pivot: [{ enterprise_id: ACME.id, enterprise: ACME }] }),
    [`GET /enterprise/${ACME.uuid}/uuid`]: () => HttpResponse.json({ enterprise: ACME }),
    ...routes,
  });
}

function CurrentEnterprise({ initial, other, children }: { initial: Enterprise | null; other: Enterprise | null; children: React.ReactNode }) {
  const [enterprise, setEnterprise] = useState(initial);
  const value = enterpriseValue(enterprise, {
    setEnterprise,
    applyEnterpriseState: setEnterprise,
    handleEnterpriseChange: (next) => Promise.resolve(setEnterprise(next)),
  });
  return (
    <EnterpriseContext.Provider value={value}>
      {other && (
        <button type="button" hidden data-testid="switch-enterprise" onClick={() => setEnterprise(other)}>
          switch
        </button>
      )}
      <output data-testid="current-enterprise">{enterprise?.uuid ?? ""}</output>
      {children}
    </EnterpriseContext.Provider>
  );
}

export interface FrameOptions {
  enterprise?: Enterprise | null;
  /** The enterprise the hidden "switch-enterprise" button makes current. */
  other?: Enterprise | null;
  queryClient?: QueryClient;
}

export const newQueryClient = () => new QueryClient({ defaultOptions: { queries: { retry: false } } });

export function renderOnboarding(address: string, { enterprise = ACME, other = null, queryClient = newQueryClient() }: FrameOptions = {}) {
  signIn({ user: USER });
  const view = render(
    <StrictMode>
      <I18nextProvider i18n={testTranslations()}>
        <QueryClientProvider client={queryClient}>
          <MemoryRouter initialEntries={[address]}>
            <AuthProvider>
              <NetworkProvider>
                <CurrentEnterprise initial={enterprise} other={other}>
                  <TooltipProvider>
                    <Routes>
                      <Route path="/onboarding" element={<OnboardingLayout />}>
                        {ONBOARDING_STEPS.map((step) => (
                          <Route key={step.key} path={step.path} element={<OnboardingStepPage />} />
                        ))}
                        <Route path="*" element={null} />
                      </Route>
                      <Route element={<OnboardingGuard />}>
                        <Route path="/" element={<p>home</p>} />
                        <Route path="/manage-enterprises" element={<p>enterprises page</p>} />
                        <Route path="/c/:enterprise_id/*" element={<p>enterprise page</p>} />
                      </Route>
                    </Routes>
                    <LocationProbe />
                  </TooltipProvider>
                  <Toaster />
                </CurrentEnterprise>
              </NetworkProvider>
            </AuthProvider>
          </MemoryRouter>
        </QueryClientProvider>
      </I18nextProvider>
    </StrictMode>,
  );
  return { ...view, queryClient };
}
