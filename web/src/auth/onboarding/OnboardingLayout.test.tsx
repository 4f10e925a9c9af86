import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it } from "vitest";
import { toast } from "../../kit/toast";
import { exitOnboarding } from "./exitOnboarding";
import { ACME, BETA, expectLocation, renderOnboarding, scriptOnboardingApi, statusAnswer, statusAt } from "./testing";

const storedAnswers = () => JSON.parse(window.sessionStorage.getItem("onboarding_state") ?? "null") as Record<string, unknown> | null;

afterEach(() => {
  toast.dismiss();
  window.sessionStorage.clear();
  window.localStorage.clear();
});

describe("the onboarding layout", () => {
  it("moves an address ahead of the server back to the server's step, and shows only the active steps", async () => {
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("invite_member", { plan: "ignore" })) });
    renderOnboarding("/onboarding/plan");
    await expectLocation("/onboarding/invite");
    const rail = screen.getByRole("navigation", { name: "Etapas" });
    const steps = within(rail).getAllByRole("listitem").map((item) => within(item).getByRole("button").getAttribute("aria-label"));
    expect(steps).toEqual(["Bem-vindo", "Como vai usar?", "Seu espaço de trabalho", "Convidar equipe", "Criar ambiente", "Pronto!"]);
    expect(within(rail).getByRole("button", { name: "Convidar equipe" })).toHaveAttribute("aria-current", "step");
    expect(within(rail).getByRole("button", { name: "Bem-vindo" })).toBeEnabled();
    expect(within(rail).getByRole("button", { name: "Criar ambiente" })).toBeDisabled();
  });

  it.each(["/onboarding", "/onboarding/nowhere"])("moves %s to the server's step", async (address) => {
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("create_environment")) });
    renderOnboarding(address);
    await expectLocation("/onboarding/environment");
  });

  it("starts at the welcome step after registration, and leaving it forgets that", async () => {
    window.localStorage.setItem("oxel_show_welcome_onboarding", "1");
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("create_environment")) });
    renderOnboarding("/onboarding");
    await userEvent.click(await screen.findByRole("button", { name: "Começar agora" }));
    await expectLocation("/onboarding/usage-type");
    await waitFor(() => expect(window.localStorage.getItem("oxel_show_welcome_onboarding")).toBeNull());
    expect(screen.getByRole("button", { name: "Voltar" })).toBeEnabled();
  });

  it("leaves for the enterprises page on the exit event, forgetting the celebration", async () => {
    window.sessionStorage.setItem("onboarding_celebrate", "true");
    window.sessionStorage.setItem("onboarding_complete_failures", "1");
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("update_enterprise")) });
    renderOnboarding("/onboarding/usage-type");
    await screen.findByText("Como você vai usar o Oxel?");
    act(exitOnboarding);
    await expectLocation("/manage-enterprises");
    expect([window.sessionStorage.getItem("onboarding_celebrate"), window.sessionStorage.getItem("onboarding_complete_failures")]).toEqual([null, null]);
  });

  it("opens the chat of a connection the server accepted once the status says completed", async () => {
    let completed = false;
    scriptOnboardingApi({
      "GET /onboarding/status": () => HttpResponse.json(completed ? { is_completed: true } : statusAt("update_enterprise")),
      "PUT /onboarding/enterprise": () => {
        completed = true;
        return HttpResponse.json({ enterprise: BETA, auto_accepted_connection: { partner_enterprise: { name: "Parceira" }, chat_uuid: "chat-9" } });
      },
    });
    window.sessionStorage.setItem("onboarding_state", JSON.stringify({ usageType: "business", enterprise: { name: "Beta", uuid: BETA.uuid } }));
    renderOnboarding("/onboarding/enterprise", { enterprise: null });
    await userEvent.click(await screen.findByRole("button", { name: "Continuar" }));
    await expectLocation(`/c/${BETA.uuid}/chat/chat-9/messages`);
    expect(screen.getByText("Conexão com Parceira estabelecida")).toBeInTheDocument();
  });
});

describe("the wizard's answers", () => {
  it("start from the defaults and are kept across a reload", async () => {
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("update_enterprise")) });
    const first = renderOnboarding("/onboarding/usage-type", { enterprise: null });
    expect(await screen.findByRole("button", { name: "Continuar" })).toBeDisabled();
    expect(storedAnswers()).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: /Empresarial/ }));
    await expectLocation("/onboarding/enterprise");
    expect(storedAnswers()).toMatchObject({ usageType: "business", invites: [], firstEnvironment: { color: "azul", pipelines: [] }, completedAt: null });

    first.unmount();
    renderOnboarding("/onboarding/usage-type", { enterprise: null });
    expect(await screen.findByRole("button", { name: /Empresarial/ })).toHaveAttribute("aria-pressed", "true");
  });

  it("take the enterprise's name and picture when they have none, and start afresh on another enterprise", async () => {
    window.sessionStorage.setItem(`onboarding_pending_plan_id_${ACME.uuid}`, "2");
    scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt("update_enterprise")) });
    renderOnboarding("/onboarding/usage-type", { enterprise: { ...ACME, profile_photo_path: "/acme.png" }, other: BETA });
    await waitFor(() => expect(storedAnswers()).toMatchObject({ enterprise: { name: "Acme", avatarPreview: "/acme.png", uuid: ACME.uuid } }));
    await userEvent.click(screen.getByRole("button", { name: /Uso individual/ }));
    await waitFor(() => expect(storedAnswers()).toMatchObject({ usageType: "individual" }));

    await userEvent.click(screen.getByTestId("switch-enterprise"));
    await waitFor(() => expect(storedAnswers()).toMatchObject({ usageType: null, enterprise: { name: "Beta", uuid: BETA.uuid } }));
    expect(window.sessionStorage.getItem(`onboarding_pending_plan_id_${ACME.uuid}`)).toBeNull();
  });
});
