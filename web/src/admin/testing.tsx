// Test frame of the console: the session provider, the sign-in page and the guarded frame at
// their routes, with a query cache of their own and the application's header search around. The page under the frame shows where it is,
// unless the test gives its own pages.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { HeaderSearchProvider } from "../kit/page/headerSearch";
import { TooltipProvider } from "../kit/ui/tooltip";
import type { AnswerTable } from "../test/apiAnswers";
import { AdminGuard } from "./frame/AdminGuard";
import { AdminLayout } from "./frame/AdminLayout";
import { AdminLoginPage } from "./login/AdminLoginPage";
import { AdminAuthProvider } from "./session/AdminAuthProvider";
import { storeAdminSession } from "./session/adminSessionStore";

export const MARTA = { id: 1, name: "Marta Lima", email: "marta@staff.example.com" };
export const MARTA_TOKEN = "admin-token-marta";

/** A stored console session, by default Marta's for the next hour. */
export function storeStaffSession(token = MARTA_TOKEN, expiresAt: string | null = new Date(Date.now() + 3_600_000).toISOString()): void {
  storeAdminSession(token, expiresAt);
}

/** The console's own session answers for Marta. */
export const STAFF_SESSION: AnswerTable = {
  "GET /admin/auth/me": () => HttpResponse.json({ user: MARTA }),
  "POST /admin/auth/logout": () => new HttpResponse(null, { status: 204 }),
};

export function ShownAddress() {
  const { pathname, search } = useLocation();
  return <p data-testid="address">{pathname + search}</p>;
}

export function shownAddress(): Promise<string> {
  return screen.findByTestId("address").then((element) => element.textContent ?? "");
}

export function newQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: { queries: { retry: false } } });
}

/** The console at `path`; `pages` are the routes inside the frame (by default every path shows its address). */
export function renderConsole(path: string, { pages, queryClient = newQueryClient() }: { pages?: ReactNode; queryClient?: QueryClient } = {}) {
  render(
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <MemoryRouter initialEntries={[path]}>
          <AdminAuthProvider>
            <HeaderSearchProvider search={<input aria-label="Buscar mensagens" />}>
              <Routes>
              <Route path="/admin/login" element={<AdminLoginPage />} />
              <Route path="/admin" element={<AdminGuard />}>
                <Route element={<AdminLayout />}>{pages ?? <Route path="*" element={<ShownAddress />} />}</Route>
              </Route>
              <Route path="*" element={<ShownAddress />} />
              </Routes>
            </HeaderSearchProvider>
          </AdminAuthProvider>
        </MemoryRouter>
      </TooltipProvider>
    </QueryClientProvider>,
  );
  return { queryClient };
}
