import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { onlineManager } from "@tanstack/react-query";
import { HttpResponse, delay, http } from "msw";
import { server } from "../../test/server";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { onboardingKeys } from "./onboardingQueries";
import { ACME, expectLocation, newQueryClient, renderOnboarding, scriptOnboardingApi, statusAnswer, statusAt } from "./testing";

vi.mock("../../kit/feedback/confetti", () => ({ celebrateInRounds: () => () => undefined }));

const location = () => screen.getByTestId("location").textContent;
const session = (key: string) => window.sessionStorage.getItem(key);
const ENTERPRISE_PAGE = `/c/${ACME.uuid}`;

afterEach(() => {
  toast.dismiss();
  window.sessionStorage.clear();
  vi.restoreAllMocks();
  onlineManager.setOnline(true);
});

describe("the onboarding guard", () => {
  it("sends a loaded, unfinished onboarding to the wizard", async () => {
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("invite_member")) });
    renderOnboarding(ENTERPRISE_PAGE);
    await expectLocation("/onboarding/invite");
  });

  it.each([
    ["still loading", ENTERPRISE_PAGE, async () => { await delay("infinite"); return HttpResponse.json({}); }],
    ["failed", ENTERPRISE_PAGE, () => HttpResponse.json({ message: "down" }, { status: 500 })],
    ["unfinished on the enterprises page", "/manage-enterprises", statusAnswer(statusAt("invite_member"))],
  ])("leaves the page alone while the status is %s", async (_case, address, answer) => {
    const calls = scriptOnboardingApi({ "GET /onboarding/status": answer });
    renderOnboarding(address);
    await waitFor(() => expect(calls.some((call) => call.path === "/onboarding/status")).toBe(true));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(location()).toBe(address);
  });

  it("leaves the page alone offline, with an unfinished status in the cache", async () => {
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    onlineManager.setOnline(false);
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("invite_member")) });
    // offline, no request reaches the service
    server.use(http.all("*", () => HttpResponse.error()));
    const queryClient = newQueryClient();
    queryClient.setQueryData(onboardingKeys.status(ACME.id), statusAt("invite_member"));
    renderOnboarding(ENTERPRISE_PAGE, { queryClient });
    expect(await screen.findByText("enterprise page")).toBeInTheDocument();
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(location()).toBe(ENTERPRISE_PAGE);
  });

  it("leaves a due celebration alone and shows the completion dialog", async () => {
    window.sessionStorage.setItem("onboarding_celebrate", "true");
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("completed")) });
    renderOnboarding(ENTERPRISE_PAGE);
    expect(await screen.findByRole("dialog", { name: "Sucesso!" })).toBeInTheDocument();
    expect(location()).toBe(ENTERPRISE_PAGE);
  });
});

describe("the completion", () => {
  /** Clicks "Começar a usar"; the status is at the plan stage after a plan answer, else completed once the completion succeeded. */
  async function startUsing(answer: () => Response, { failures }: { failures?: string } = {}) {
    let completion: Response | null = null;
    window.sessionStorage.setItem("onboarding_celebrate", "true");
    window.sessionStorage.setItem("onboarding_state", JSON.stringify({ usageType: "business" }));
    if (failures) window.sessionStorage.setItem("onboarding_complete_failures", failures);
    const calls = scriptOnboardingApi({
      "GET /onboarding/status": async () => {
        const body = completion ? ((await completion.clone().json()) as { requires_plan?: boolean }) : null;
        if (body?.requires_plan) return HttpResponse.json(statusAt("plan"));
        return HttpResponse.json(completion?.ok ? { is_completed: true } : statusAt("completed"));
      },
      "POST /onboarding/complete": () => (completion = answer()).clone(),
    });
    const view = renderOnboarding(ENTERPRISE_PAGE);
    const invalidated = vi.spyOn(view.queryClient, "invalidateQueries");
    await userEvent.click(await screen.findByRole("button", { name: "Começar a usar" }));
    return { calls, invalidated, queryClient: view.queryClient };
  }

  it.each([
    ["a plan answer, the first time", () => HttpResponse.json({ message: "plano", requires_plan: true }, { status: 402 }), undefined, "/onboarding/plan", "1"],
    ["a successful answer that asks for a plan", () => HttpResponse.json({ requires_plan: true }), undefined, "/onboarding/plan", "1"],
    ["a plan answer, the second time", () => HttpResponse.json({ requires_plan: true }, { status: 402 }), "1", "/manage-enterprises", null],
  ])("goes back for a plan on %s", async (_case, answer, failures, landing, count) => {
    await startUsing(answer, { failures });
    await expectLocation(landing);
    expect([session("onboarding_celebrate"), session("onboarding_complete_failures")]).toEqual([null, count]);
    expect(screen.queryByText(/entre em contato com o suporte/) !== null).toBe(landing === "/manage-enterprises");
  });

  it("marks the status completed, refreshes what the wizard made, says a legacy plan moved and enters the enterprise", async () => {
    const { invalidated, queryClient } = await startUsing(() => HttpResponse.json({ requires_plan: false, legacy_plan_auto_assigned: true }), { failures: "1" });
    expect(await screen.findByText("Seu plano antigo foi migrado para o plano atual equivalente.")).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(queryClient.getQueryData(onboardingKeys.status(ACME.id))).toMatchObject({ is_completed: true });
    const keys = invalidated.mock.calls.map(([filters]) => filters?.queryKey?.[0]);
    expect(keys).toEqual(expect.arrayContaining(["onboarding-status", "environments", "folders"]));
    expect([session("onboarding_celebrate"), session("onboarding_complete_failures"), session("onboarding_state")]).toEqual([null, null, null]);
    expect(location()).toBe(ENTERPRISE_PAGE);
  });

  it("keeps the dialog for another try when the server fails otherwise", async () => {
    const { queryClient } = await startUsing(() => HttpResponse.json({ message: "erro" }, { status: 500 }));
    expect(await screen.findByText("Algo deu errado. Tente novamente mais tarde.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Começar a usar" })).toBeEnabled();
    expect(session("onboarding_celebrate")).toBe("true");
    expect(queryClient.getQueryData(onboardingKeys.status(ACME.id))).toMatchObject({ is_completed: false });
  });
});
