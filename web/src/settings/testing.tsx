// Test frame of the settings pages and hooks: a signed-in session, a chosen current
// enterprise, a query client without retries and a memory router.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { i18n } from "i18next";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes } from "react-router";
import { LocationProbe, scriptApi, type ApiCall } from "../core/enterprise/testing";
import { EnterpriseContext, type Enterprise, type EnterpriseContextValue } from "../core/enterprise/enterpriseContext";
import { testTranslations } from "../kit/testing/renderKit";
import { AuthProvider } from "../core/session/AuthProvider";
import { signIn as signInAs } from "../test/session";

export const ANA = { id: 1, name: "Ana Souza", email: "ana@example.com" };
export const ACME: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };

export function signIn(): void {
  signInAs({ user: ANA });
}

type Routes = Record<string, (call: ApiCall) => Response | Promise<Response>>;

/** The scripted API with the current user and the user's role answered; anything unscripted gets {}. */
export function scriptSettingsApi(routes: Routes = {}, role: unknown = "owner"): ApiCall[] {
  return scriptApi({ "GET /auth/me": () => HttpResponse.json(ANA), "GET /auth/permission": () => HttpResponse.json({ role }), ...routes });
}

export function enterpriseValue(enterprise: Enterprise | null, fields: Partial<EnterpriseContextValue> = {}): EnterpriseContextValue {
  const nothing = () => undefined;
  return {
    enterprise,
    isEnterpriseLoading: false,
    setIsEnterpriseLoading: nothing,
    setEnterprise: nothing,
    applyEnterpriseState: nothing,
    updateEnterpriseContext: nothing,
    handleEnterpriseChange: () => Promise.resolve(),
    refreshEnterprise: () => Promise.resolve(),
    isManualEnterpriseSwitching: false,
    setIsManualEnterpriseSwitching: nothing,
    beginManualEnterpriseSwitch: nothing,
    triggerEnterpriseSwitchSplash: nothing,
    switchSplash: null,
    isLimitFull: true,
    setIsLimitFull: nothing,
    onlineUsers: [],
    ...fields,
  };
}

export function newQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: { queries: { retry: false } } });
}

interface FrameOptions {
  queryClient?: QueryClient;
  enterprise?: EnterpriseContextValue;
  address?: string;
  /** The route pattern the element is rendered at. */
  path?: string;
  /** The translation instance; by default one without tables. */
  translations?: i18n;
}

export function renderSettings(element: ReactNode, { queryClient = newQueryClient(), enterprise = enterpriseValue(ACME), address = "/", path = "*", translations = testTranslations() }: FrameOptions = {}) {
  const view = render(
    <I18nextProvider i18n={translations}>
      <QueryClientProvider client={queryClient}>
        <MemoryRouter initialEntries={[address]}>
          <AuthProvider>
            <EnterpriseContext.Provider value={enterprise}>
              <Routes>
                <Route path={path} element={element} />
              </Routes>
              <LocationProbe />
            </EnterpriseContext.Provider>
          </AuthProvider>
        </MemoryRouter>
      </QueryClientProvider>
    </I18nextProvider>,
  );
  return { ...view, queryClient };
}
