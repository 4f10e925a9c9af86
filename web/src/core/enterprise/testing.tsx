// Test helpers of the enterprise and environment providers: a scripted API that records
// what reached it (with bodies), a signed-in session and the providers under a router.

import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { answerApi, answerEmpty, type AnswerTable, type ApiCall } from "../../test/apiAnswers";
import { AuthProvider } from "../session/AuthProvider";

export type { ApiCall } from "../../test/apiAnswers";
export { ANA, signIn } from "../../test/session";

/** Answers for "METHOD /path" (path below /api); anything else gets {}. Returns every call, in order. */
export function scriptApi(routes: AnswerTable): ApiCall[] {
  return answerApi(routes, { otherwise: answerEmpty });
}

export function LocationProbe() {
  const { pathname } = useLocation();
  return <output data-testid="location">{pathname}</output>;
}

/** The children at `path` (a route pattern) under a memory router opened at `address`. */
export function renderTree(queryClient: QueryClient, address: string, path: string, element: ReactNode, providers: (children: ReactNode) => ReactNode) {
  return (
    <QueryClientProvider client={queryClient}>
      <MemoryRouter initialEntries={[address]}>
        <AuthProvider>
          {providers(
            <>
              <Routes>
                <Route path={path} element={element} />
                <Route path="*" element={null} />
              </Routes>
              <LocationProbe />
            </>,
          )}
        </AuthProvider>
      </MemoryRouter>
    </QueryClientProvider>
  );
}
