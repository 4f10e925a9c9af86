// Test frame of the account pages: the page at its route inside the session, a query cache, tooltips and
// translations without tables (texts show their Portuguese defaults); any other route shows
// where the page went.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import { HttpResponse } from "msw";
import { StrictMode, type ReactElement } from "react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { testTranslations } from "../kit/testing/renderKit";
import { AuthProvider } from "../core/session/AuthProvider";
import { Toaster } from "../kit/toast";
import { TooltipProvider } from "../kit/ui/tooltip";
import type { AnswerTable, ApiCall } from "../test/apiAnswers";
import { signIn } from "../test/session";
export { stubResizeObserver } from "../kit/testing/stubResizeObserver";

/** The calls other than the session's own refresh. */
export function pageCalls(calls: readonly ApiCall[]): string[] {
  return calls.map((call) => `${call.method} ${call.path}`).filter((call) => !/^(GET|POST) \/(auth\/me|user-session)$/.test(call));
}

function Landed() {
  const location = useLocation();
  return <p data-testid="landed">{location.pathname + location.search}</p>;
}

/** Renders the page at `path` under the route `pattern`. */
export function renderPage(page: ReactElement, pattern: string | string[], path: string) {
  const queries = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const patterns = Array.isArray(pattern) ? pattern : [pattern];
  return render(
    <StrictMode>
      <QueryClientProvider client={queries}>
        <I18nextProvider i18n={testTranslations()}>
          <MemoryRouter initialEntries={[path]}>
            <AuthProvider>
              <TooltipProvider>
                <Routes>
                  {patterns.map((one) => (
                    <Route key={one} path={one} element={page} />
                  ))}
                  <Route path="*" element={<Landed />} />
                </Routes>
              </TooltipProvider>
              <Toaster />
            </AuthProvider>
          </MemoryRouter>
        </I18nextProvider>
      </QueryClientProvider>
    </StrictMode>,
  );
}

/** Where the page went, once it has left its route. */
export async function landedOn(): Promise<string> {
  return (await screen.findByTestId("landed")).textContent ?? "";
}

export const SIGN_IN_ANSWER = {
  user: { id: 1, name: "Ana Souza", email: "ana@example.com" },
  token: "token-ana",
  role: null,
  permissions: [],
  user_session: { id: 4 },
  preferences: { desktop_theme: "light", language: "pt-BR" },
};

/** A stored session, as a signed-in user opening the page has. */
export function storeSession(): void {
  signIn({ user: SIGN_IN_ANSWER.user, token: SIGN_IN_ANSWER.token, sessionId: SIGN_IN_ANSWER.user_session.id });
}

/** The stored session's refresh answers. */
export const SESSION_ROUTES: AnswerTable = {
  "GET /auth/me": () => HttpResponse.json({ ...SIGN_IN_ANSWER.user }),
};

/** jsdom has no layout: the code input asks for the element at a point, which is none here. */
export function stubElementFromPoint(): void {
  Object.defineProperty(document, "elementFromPoint", { value: () => null, configurable: true });
}

