import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { StrictMode } from "react";
import { MemoryRouter, useLocation, useNavigate, useNavigationType } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { EnterpriseContextProvider } from "../core/enterprise/EnterpriseContextProvider";
import { LinkInterceptor } from "../core/LinkInterceptor";
import { ANA, scriptApi, signIn, type ApiCall } from "../core/enterprise/testing";
import { useEnterpriseContext, type Enterprise } from "../core/enterprise/enterpriseContext";
import { AuthProvider, useAuth } from "../core/session/AuthProvider";
import { AdminAuthProvider } from "../admin/session/AdminAuthProvider";
import { MARTA, storeStaffSession } from "../admin/testing";
import { toast } from "../kit/toast";
import { VIEW_KINDS } from "../environments/pages";
import { AppRoutes } from "./AppRoutes";

vi.mock("../core/realtime/realtimeClient", () => import("../test/quietRealtime"));

// The pages of other areas are not under test here: each shows its name.
const page = (name: string) => ({ default: () => <p>page: {name}</p> });
vi.mock("../settings/pages/UserProfilePage", () => page("user profile"));
vi.mock("../settings/pages/SettingsLayout", async () => ({ default: (await import("react-router")).Outlet }));
vi.mock("../settings/pages/SettingsInformationPage", () => page("settings information"));
vi.mock("../settings/pages/SettingsMembersPage", () => page("settings members"));
vi.mock("../settings/pages/SettingsWorkspacePage", () => page("settings workspace"));
vi.mock("../settings/pages/SettingsDangerZonePage", () => page("settings danger zone"));
vi.mock("../auth/LoginPage", () => page("login"));
vi.mock("../admin/dashboard/AdminDashboardPage", () => ({ AdminDashboardPage: page("admin dashboard").default }));
vi.mock("../admin/frame/AdminLayout", async () => ({ AdminLayout: (await import("react-router")).Outlet }));
const homeRenders = vi.hoisted(() => ({ count: 0 }));
vi.mock("../navigation/home/HomePage", () => ({
  HomePage: () => {
    homeRenders.count += 1;
    return <p>page: home</p>;
  },
}));
vi.mock("../environments/views/kanban/KanbanPage", () => ({ KanbanPage: page("kanban").default }));
vi.mock("../navigation/frame/SidebarLayout", async () => ({ SidebarLayout: (await import("react-router")).Outlet }));

const ACME: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };
const BETA = { id: 4, uuid: "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", name: "Beta" };
const ENVIRONMENT = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";
// A card uuid: the task details ask for it (and give up quietly when nothing answers).
const TASK = "7a8b9c0d-1e2f-4a3b-8c5d-6e7f8091a2b3";
const INVITATION = "2b7c9e41-5d3a-4f6b-8c2e-9a1d3f5b7c90";

let role: unknown;
let queryClient: QueryClient;

beforeEach(() => {
  role = "owner";
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
});

function enterpriseApi(extra: Record<string, (call: ApiCall) => Response> = {}): ApiCall[] {
  return scriptApi({
    [`GET /enterprise/${ACME.uuid}/uuid`]: () => HttpResponse.json({ enterprise: ACME }),
    "GET /auth/me": () => HttpResponse.json(ANA),
    "GET /auth/permission": () => HttpResponse.json({ role }),
    ...extra,
  });
}

function Location() {
  const { pathname, search } = useLocation();
  return <output data-testid="location">{pathname + search}</output>;
}

function SignOut() {
  const { isAuthenticated, logoutContext } = useAuth();
  return isAuthenticated ? (
    <button type="button" onClick={logoutContext}>
      sign out
    </button>
  ) : null;
}

function LastMove() {
  return <output data-testid="last-move">{useNavigationType()}</output>;
}

function GoTo({ to }: { to: string }) {
  const navigate = useNavigate();
  return (
    <button type="button" onClick={() => void navigate(to)}>
      go to {to}
    </button>
  );
}

function PlanLimit() {
  const { isLimitFull, setIsLimitFull } = useEnterpriseContext();
  return (
    <button type="button" onClick={() => setIsLimitFull(!isLimitFull)}>
      plan limit {String(isLimitFull)}
    </button>
  );
}

function openAddress(address: string) {
  window.history.replaceState(null, "", address);
  return render(
    <StrictMode>
      <QueryClientProvider client={queryClient}>
        <MemoryRouter initialEntries={[address]}>
          <AdminAuthProvider>
            <AuthProvider>
              <EnterpriseContextProvider>
                <LinkInterceptor />
                <AppRoutes />
                <Location />
                <LastMove />
                <SignOut />
                <GoTo to={`/c/${ACME.uuid}/trash`} />
                <PlanLimit />
              </EnterpriseContextProvider>
            </AuthProvider>
          </AdminAuthProvider>
        </MemoryRouter>
      </QueryClientProvider>
    </StrictMode>,
  );
}

const location = () => screen.getByTestId("location").textContent;
// The first address of a run also pays for transforming the lazy route modules it loads.
const landsOn = (address: string) => waitFor(() => expect(location()).toBe(address), { timeout: 12_000 });

describe("addresses that lead elsewhere", () => {
  beforeEach(() => {
    signIn();
    storeStaffSession();
    enterpriseApi({ "GET /admin/auth/me": () => HttpResponse.json({ user: MARTA }) });
  });

  it.each([
    ["a kanban task of an environment", `/c/${ACME.uuid}/e/${ENVIRONMENT}/t/${TASK}/k`, `/c/${ACME.uuid}/e/${ENVIRONMENT}/k?task_id=${TASK}`],
    ["a kanban task outside an environment", `/c/${ACME.uuid}/t/${TASK}/k?view=7`, `/c/${ACME.uuid}/t/${TASK}/k?view=7&task_id=${TASK}`],
    ["a kanban task already in the query", `/c/${ACME.uuid}/e/${ENVIRONMENT}/t/${TASK}/k?task_id=${TASK}`, `/c/${ACME.uuid}/e/${ENVIRONMENT}/t/${TASK}/k?task_id=${TASK}`],
    ["an old enterprise profile page", `/c/${ACME.uuid}/profile/profile-enterprise/members?tab=invites`, `/c/${ACME.uuid}/settings/members?tab=invites`],
    ["the old enterprise profile", `/c/${ACME.uuid}/profile/profile-enterprise`, `/c/${ACME.uuid}/settings/information`],
    ["the affiliates", `/c/${ACME.uuid}/profile/affiliates`, `/c/${ACME.uuid}/profile/profile-user?tab=affiliates`],
    ["the language", `/c/${ACME.uuid}/language`, `/c/${ACME.uuid}/profile/profile-user?tab=idioma`],
    ["the password", `/c/${ACME.uuid}/profile/password`, `/c/${ACME.uuid}/profile/profile-user?tab=seguranca`],
    ["the user's tasks", `/c/${ACME.uuid}/my-tasks`, `/c/${ACME.uuid}/my-tasks/list`],
    ["the desktop window's start address", "/index.html?from=tray", "/?from=tray"],
    ["the admin console", "/admin", "/admin/dashboard"],
    ["the admin's clients", "/admin/clientes", "/admin/clientes/todos"],
    ["the admin's templates", "/admin/models", "/admin/models/categories"],
  ])("%s", async (_case, address, destination) => {
    openAddress(address);
    await landsOn(destination);
  });
});

describe("AuthGuard", () => {
  it.each([
    ["an enterprise's chat with its query", `/c/${ACME.uuid}/chat?x=1`, `/login?redirect=${encodeURIComponent(`/c/${ACME.uuid}/chat?x=1`)}`],
    ["the start page", "/", "/login"],
  ])("sends a visitor of %s to the sign-in page", async (_case, address, destination) => {
    const calls = enterpriseApi();
    openAddress(address);
    await landsOn(destination);
    expect(await screen.findByText("page: login")).toBeInTheDocument();
    expect(calls).toEqual([]);
  });

  const unauthenticated = () => HttpResponse.json({ message: "Unauthenticated." }, { status: 401 });

  it.each([
    ["GET /auth/me answers 401", { "GET /auth/me": unauthenticated }, false],
    ["another request answers 401", { [`GET /enterprise/${ACME.uuid}/uuid`]: unauthenticated }, false],
    ["the user signs out", {}, true],
  ])("lands on the plain sign-in page, in place of the page, when %s", async (_case, routes, signsOut) => {
    signIn();
    enterpriseApi(routes);
    openAddress(`/c/${ACME.uuid}/help`);
    if (signsOut) await userEvent.click(await screen.findByRole("button", { name: "sign out" }));
    await landsOn("/login");
    expect(await screen.findByText("page: login")).toBeInTheDocument();
    expect(screen.getByTestId("last-move")).toHaveTextContent("REPLACE");
  });

  it("accepts the invitation in the address and opens its enterprise", async () => {
    signIn();
    const success = vi.spyOn(toast, "success");
    const calls = enterpriseApi({
      [`POST /users/accept-invite/${INVITATION}`]: () =>
        HttpResponse.json({ success: true, invite_accepted: true, user: { ...ANA, name: "Ana Souza" }, invited_enterprise: BETA }),
    });
    openAddress(`/c/${ACME.uuid}?invite=${INVITATION}`);

    await landsOn(`/c/${BETA.uuid}/`);
    const acceptances = calls.filter((call) => call.path.startsWith("/users/accept-invite/"));
    expect(acceptances.map(({ method, path, body }) => ({ method, path, body }))).toEqual([
      { method: "POST", path: `/users/accept-invite/${INVITATION}`, body: {} },
    ]);
    expect(success).toHaveBeenCalledWith("Você entrou na empresa Beta!");
    expect(JSON.parse(window.localStorage.getItem("user") ?? "null")).toMatchObject({ name: "Ana Souza" });
  });

  it("drops a refused invitation and goes home", async () => {
    signIn();
    enterpriseApi({ [`POST /users/accept-invite/${INVITATION}`]: () => HttpResponse.json({ message: "expired" }, { status: 422 }) });
    openAddress(`/c/${ACME.uuid}/help?invite=${INVITATION}&x=1`);
    await landsOn("/");
  });

  it("sends no acceptance for an invitation that is no uuid", async () => {
    signIn();
    const calls = enterpriseApi();
    openAddress(`/c/${ACME.uuid}/help?invite=..%2F..%2Fauth`);
    expect(await screen.findByRole("heading", { name: "Ajuda" })).toBeInTheDocument();
    expect(calls.filter((call) => call.method === "POST" && call.path.includes("accept-invite"))).toEqual([]);
    expect(location()).toBe(`/c/${ACME.uuid}/help?invite=..%2F..%2Fauth`);
  });
});

describe("RoleGuard and the owner-only routes", () => {
  beforeEach(() => signIn());

  it("sends a member home from the administration pages, with one notice per page", async () => {
    role = { role_name: "MEMBRO" };
    const error = vi.spyOn(toast, "error");
    enterpriseApi();
    openAddress(`/c/${ACME.uuid}/settings/members`);

    await landsOn(`/c/${ACME.uuid}`);
    expect(screen.queryByText("page: settings members")).toBeNull();
    expect(error.mock.calls).toEqual([["Você não tem permissão.", expect.anything()]]);

    await userEvent.click(screen.getByRole("button", { name: `go to /c/${ACME.uuid}/trash` }));
    await landsOn(`/c/${ACME.uuid}`);
    await waitFor(() => expect(error).toHaveBeenCalledTimes(2));
  });

  it("sends the user home without a notice when the role cannot be read", async () => {
    const error = vi.spyOn(toast, "error");
    enterpriseApi({ "GET /auth/permission": () => HttpResponse.json({}, { status: 500 }) });
    openAddress(`/c/${ACME.uuid}/settings/members`);
    await landsOn(`/c/${ACME.uuid}`);
    expect(error).not.toHaveBeenCalled();
  });

  it("shows a manager the not-found page on an owner-only route", async () => {
    role = "gerente";
    enterpriseApi();
    openAddress(`/c/${ACME.uuid}/settings/workspace`);
    expect(await screen.findByText("404")).toBeInTheDocument();
    expect(screen.getByText("Página não encontrada")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "Voltar para home" })).toHaveAttribute("href", `/c/${ACME.uuid}`);
  });

  it.each([
    ["workspace", "page: settings workspace"],
    ["danger-zone", "page: settings danger zone"],
  ])("opens the owner-only route %s for an owner", async (path, shown) => {
    role = "Proprietário";
    enterpriseApi();
    openAddress(`/c/${ACME.uuid}/settings/${path}`);
    expect(await screen.findByText(shown)).toBeInTheDocument();
  });
});

describe("the route table", () => {
  it("does not draw the page again for a change of the enterprise context that the page does not read", async () => {
    signIn();
    enterpriseApi();
    openAddress(`/c/${ACME.uuid}`);
    expect(await screen.findByText("page: home")).toBeInTheDocument();
    const drawn = homeRenders.count;
    await userEvent.click(screen.getByRole("button", { name: "plan limit true" }));
    expect(await screen.findByRole("button", { name: "plan limit false" })).toBeInTheDocument();
    expect(homeRenders.count).toBe(drawn);
  });
});

describe("the view kinds' addresses", () => {
  const KANBAN = "page: kanban";
  const NOT_FOUND = "Página não encontrada";
  const cases = [
    ["k", KANBAN],
    ["k/12", KANBAN],
    ["list/4", NOT_FOUND],
    ["calendar", NOT_FOUND],
    ["graphics/2", NOT_FOUND],
    ["galery", NOT_FOUND],
    ["timeline/9", NOT_FOUND],
  ];

  it("covers every kind of the registry", () => {
    const segments = new Set(cases.map(([path]) => path.split("/")[0]));
    expect([...segments].sort()).toEqual(VIEW_KINDS.map((kind) => kind.segment).sort());
  });

  it.each(cases)("…/e/<environment>/%s shows %s", async (path, shown) => {
    signIn();
    enterpriseApi();
    const address = `/c/${ACME.uuid}/e/${ENVIRONMENT}/${path}`;
    openAddress(address);
    expect(await screen.findByText(shown, {}, { timeout: 12_000 })).toBeInTheDocument();
    expect(location()).toBe(address);
  });
});

describe("the not-found page", () => {
  it("leads home to the start page without an enterprise", async () => {
    openAddress("/no/such/page");
    expect(await screen.findByText("404")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "Voltar para home" })).toHaveAttribute("href", "/");
  });
});
