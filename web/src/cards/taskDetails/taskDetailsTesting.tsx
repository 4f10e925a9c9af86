// Test frame of the task details: the real provider on the browser's address (with the
// query-state adapter), a stand-in environment context the test steers, the enterprise
// Acme and Ana signed in. Card details are answered from a table of cards.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import { HttpResponse } from "msw";
import { NuqsAdapter } from "nuqs/adapters/react-router/v7";
import { useLayoutEffect, useMemo, useState, type ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { BrowserRouter, useLocation } from "react-router";
import { vi } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentContext, type EnvironmentContextValue, type EnvironmentUpdate } from "../../core/currentEnvironment/environmentContext";
import { getLevelFieldVisibility } from "../../core/currentEnvironment/fieldVisibility";
import { EnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { AuthProvider } from "../../core/session/AuthProvider";
import { testTranslations } from "../../kit/testing/renderKit";
import { Toaster } from "../../kit/toast";
import { TooltipProvider } from "../../kit/ui/tooltip";
import { EnterprisePreferencesProvider } from "../../core/enterprise/EnterprisePreferencesProvider";
import { enterpriseValue } from "../../settings/testing";
import { answerApi, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { ANA, signIn } from "../../test/session";
import type { Card } from "../cardRecords";
import { TaskDetailsProvider, useTaskDetails, type TaskDetails } from "../TaskDetailsProvider";

export const ACME: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" } as Enterprise;

export const VENDAS: Environment = { id: 9, uuid: "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6", name: "Vendas", card_painel_size: "sidebar", user_permission: { role_environment: "owner" } };
export const SUPORTE: Environment = { id: 10, uuid: "1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d", name: "Suporte", card_painel_size: "modal", user_permission: { role_environment: "edit" } };

export const uuidOf = (n: number) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;

/** A card of Vendas, or of the environment given. */
export function cardOf(n: number, fields: Partial<Card> = {}, environment: Environment = VENDAS): Card {
  return {
    id: n,
    uuid: uuidOf(n),
    title: `Card ${n}`,
    card_pivots: [{ id: n * 10, environment_id: environment.id, pipeline_id: 91, default_environment: environment.id, environment: { id: environment.id, uuid: environment.uuid, name: environment.name, user_permission: environment.user_permission } }],
    ...fields,
  };
}

export const detailAnswer = (card: Card) => () => HttpResponse.json({ card, breadcrumb: [], environment_inputs: [], content_inputs: [] });

export interface Steering {
  details: TaskDetails;
  address: string;
  environment: EnvironmentContextValue;
  setResolving: (resolving: boolean) => void;
}

function SteeredEnvironment({ initial, steering, children }: { initial: Environment | null; steering: Partial<Steering>; children: ReactNode }) {
  const [environment, setEnvironmentState] = useState(initial);
  const [resolving, setResolving] = useState(false);
  const value = useMemo<EnvironmentContextValue>(() => ({
    environment,
    isRouteEnvironmentResolving: resolving,
    isDirty: false,
    setIsDirty: () => undefined,
    isChatOpen: false,
    setChatOpen: () => undefined,
    setEnvironment: (update: EnvironmentUpdate) => setEnvironmentState((current) => (typeof update === "function" ? update(current) : update)),
    handleEnvironmentChange: (next) => {
      setEnvironmentState(next);
      return Promise.resolve();
    },
    refreshEnvironment: () => Promise.resolve(),
    updateFieldVisibility: vi.fn(),
    getLevelFieldVisibility: (field, level) => getLevelFieldVisibility(environment, field, level),
  }), [environment, resolving]);
  useLayoutEffect(() => {
    Object.assign(steering, { environment: value, setResolving });
  }, [steering, value]);
  return <EnvironmentContext.Provider value={value}>{children}</EnvironmentContext.Provider>;
}

function Probe({ steering }: { steering: Partial<Steering> }) {
  const location = useLocation();
  const details = useTaskDetails();
  useLayoutEffect(() => {
    Object.assign(steering, { details, address: location.pathname + location.search });
  });
  return null;
}

export interface TaskDetailsFrameOptions {
  path?: string;
  environment?: Environment | null;
  routes?: AnswerTable;
  children?: ReactNode;
}

/** Renders the provider at `path`; answers the steering handle and every API call made. */
export function renderTaskDetails({ path = `/c/${ACME.uuid}/e/${VENDAS.uuid}/k`, environment = VENDAS, routes = {}, children }: TaskDetailsFrameOptions = {}) {
  signIn();
  window.history.replaceState(null, "", path);
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  const calls: ApiCall[] = answerApi({
    "GET /auth/me": () => HttpResponse.json(ANA),
    "GET /enterprise/preferences": () => HttpResponse.json({ data: {} }),
    "GET /wp/numbers": () => HttpResponse.json({ data: [] }),
    ...routes,
  });
  const steering: Partial<Steering> = {};
  const view = render(
    <QueryClientProvider client={queryClient}>
      <I18nextProvider i18n={testTranslations()}>
      <BrowserRouter>
        <NuqsAdapter>
          <AuthProvider>
            <EnterpriseContext.Provider value={enterpriseValue(ACME)}>
              <SteeredEnvironment initial={environment} steering={steering}>
                <EnterprisePreferencesProvider>
                  <TooltipProvider>
                    <TaskDetailsProvider>
                      <Probe steering={steering} />
                      {children}
                    </TaskDetailsProvider>
                  </TooltipProvider>
                </EnterprisePreferencesProvider>
              </SteeredEnvironment>
            </EnterpriseContext.Provider>
            <Toaster />
          </AuthProvider>
        </NuqsAdapter>
      </BrowserRouter>
      </I18nextProvider>
    </QueryClientProvider>,
  );
  return { steering: steering as Steering, calls, queryClient, view };
}

/** The card detail requests made, by uuid. */
export const detailRequests = (calls: readonly ApiCall[]) => calls.filter((call) => call.method === "GET" && /^\/card\/[^/]+$/.test(call.path)).map((call) => call.path.slice(6));
