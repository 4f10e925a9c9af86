import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen } from "@testing-library/react";
import { HttpResponse, type JsonBodyType } from "msw";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PlanLimitDialog } from "../../settings/PlanLimitDialog";
import { recordRequests } from "../../test/requests";
import { testTranslations } from "../../kit/testing/renderKit";
import { setNavigator } from "../navigation";
import { planLimitDialog } from "../planLimitDialog";
import { settings } from "../settings";
import { toast } from "../../kit/toast";
import { apiClient } from "./clients";

vi.mock("../session/AuthProvider", () => ({ useAuth: () => ({ isAuthenticated: true }) }));

function renderDialog() {
  render(
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={new QueryClient()}>
        <PlanLimitDialog />
      </QueryClientProvider>
    </I18nextProvider>,
  );
}

function answerWith(status: number, body: JsonBodyType) {
  recordRequests(settings.api_base_url, () => HttpResponse.json(body, { status }));
}

afterEach(() => {
  act(() => planLimitDialog.close());
  setNavigator(null);
});

describe("plan limit", () => {
  const errors = [{ type: "limit", key: "environments", usage: 3, limit: 3, new: 1 }];

  it("opens the dialog on a 403 with PLAN_LIMIT_REACHED and still rejects the caller", async () => {
    renderDialog();
    answerWith(403, { data: { code: "PLAN_LIMIT_REACHED", errors } });

    await expect(apiClient.post("/environment", {})).rejects.toMatchObject({ response: { status: 403 } });
    expect(planLimitDialog.getSnapshot()).toEqual({
      message: "Limite do plano atingido.",
      errors,
      code: "PLAN_LIMIT_REACHED",
      plan: undefined,
    });
    expect(await screen.findByRole("dialog")).toHaveTextContent("Limite do plano atingido");
    expect(screen.getByRole("listitem")).toHaveTextContent("environments: 3 de 3");
  });

  it("shows the server's message and plan when it sends them", async () => {
    renderDialog();
    const plan = { slug: "pro" };
    answerWith(403, { data: { code: "PLAN_LIMIT_REACHED", message: "Limite de ambientes", plan } });

    await apiClient.post("/environment", {}).catch(() => undefined);
    expect(planLimitDialog.getSnapshot()).toMatchObject({ message: "Limite de ambientes", errors: [], plan });
    expect(await screen.findByRole("listitem")).toHaveTextContent("Limite de ambientes");
  });

  it.each([
    ["a 403 without the code", 403, { message: "Sem permissão" }],
    ["the code outside data", 403, { code: "PLAN_LIMIT_REACHED" }],
    ["another status", 422, { data: { code: "PLAN_LIMIT_REACHED" } }],
  ])("leaves the dialog closed for %s", async (_case, status, body) => {
    answerWith(status, body);
    await apiClient.post("/environment", {}).catch(() => undefined);
    expect(planLimitDialog.getSnapshot()).toBeNull();
  });

  it("closes open menus and dialogs first with an Escape key press", () => {
    const keys: string[] = [];
    document.addEventListener("keydown", (event) => keys.push(`${event.key}:${planLimitDialog.getSnapshot() === null}`), {
      once: true,
    });
    planLimitDialog.open({ message: "x", errors: [] });
    expect(keys).toEqual(["Escape:true"]);
  });
});

describe("requires_plan", () => {
  let navigate: ReturnType<typeof vi.fn<(route: string) => void>>;

  beforeEach(() => {
    navigate = vi.fn<(route: string) => void>();
    setNavigator(navigate);
  });

  it.each([
    ["at the top level", { requires_plan: true }],
    ["under data", { data: { requires_plan: true } }],
  ])("sends the user to the plan step when the answer says it %s", async (_case, body) => {
    window.history.replaceState(null, "", "/c/x/home");
    answerWith(402, body);
    const error = vi.spyOn(toast, "error");

    await expect(apiClient.get("/environments")).rejects.toBeDefined();
    expect(navigate).toHaveBeenCalledWith("/onboarding/plan");
    expect(error).not.toHaveBeenCalled();
  });

  it.each([
    ["already under /onboarding", "/onboarding/invite", "get", "/environments"],
    ["completing the onboarding", "/c/x/home", "post", "onboarding/complete"],
  ])("stays put when %s", async (_case, page, method, path) => {
    window.history.replaceState(null, "", page);
    answerWith(403, { requires_plan: true });

    const request = method === "post" ? apiClient.post(path, {}) : apiClient.get(path);
    await expect(request).rejects.toBeDefined();
    expect(navigate).not.toHaveBeenCalled();
  });
});
