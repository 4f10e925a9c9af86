// Test helpers of the enterprise and environment providers: a scripted API that records
// what reached it (with bodies), a signed-in session and the providers under a router.

import { QueryClientProvider, type QueryClient } from "@tanstack/react-query";
import { http, HttpResponse } from "msw";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { server } from "../../test/server";
import { AuthProvider } from "../session/AuthProvider";
import { settings } from "../settings";

export interface ApiCall {
  method: string;
  path: string;
  query: Record<string, string>;
  body: unknown;
  headers: Headers;
}

/** Answers for "METHOD /path" (path below /api); anything else gets {}. Returns every call, in order. */
export function scriptApi(routes: Record<string, (call: ApiCall) => Response | Promise<Response>>): ApiCall[] {
  const calls: ApiCall[] = [];
  const prefix = new URL(settings.api_base_url).pathname;
  server.use(
    http.all(`${settings.api_base_url}/*`, async ({ request }) => {
      const url = new URL(request.url);
      const text = request.method === "GET" ? "" : await request.text();
      const call: ApiCall = {
        method: request.method,
        path: url.pathname.slice(prefix.length),
        query: Object.fromEntries(url.searchParams),
        body: text ? (JSON.parse(text) as unknown) : null,
        headers: request.headers,
      };
      calls.push(call);
      const answer = routes[`${call.method} ${call.path}`];
      return answer ? answer(call) : HttpResponse.json({});
    }),
  );
  return calls;
}

export const ANA = { id: 1, name: "Ana" };

export function signIn(): void {
  window.localStorage.setItem("token", "token-ana");
  window.localStorage.setItem("user", JSON.stringify(ANA));
  window.localStorage.setItem("user_session_id", "3");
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
