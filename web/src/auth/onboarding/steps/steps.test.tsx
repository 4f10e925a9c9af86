import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { afterEach, describe, expect, it } from "vitest";
import { toast } from "../../../kit/toast";
import type { ApiCall } from "../../../test/apiAnswers";
import { BETA, expectLocation, renderOnboarding, scriptOnboardingApi, statusAnswer, statusAt } from "../testing";
import { environmentBody } from "./environmentBody";

const location = () => screen.getByTestId("location").textContent;
const requests = (calls: ApiCall[], path: string) => calls.filter((call) => call.path === path && call.method !== "GET");
const storedAnswers = () => JSON.parse(window.sessionStorage.getItem("onboarding_state") ?? "null") as Record<string, unknown> | null;

afterEach(() => {
  toast.dismiss();
  window.sessionStorage.clear();
});

function openStep(path: string, stage: string, routes: Record<string, (call: ApiCall) => Response> = {}, answers: Record<string, unknown> = {}) {
  window.sessionStorage.setItem("onboarding_state", JSON.stringify(answers));
  const calls = scriptOnboardingApi({ "GET /onboarding/status": statusAnswer(statusAt(stage)), ...routes });
  renderOnboarding(`/onboarding/${path}`);
  return calls;
}

/** The workspace step, reached from the usage step as the server's stage allows. */
async function openWorkspaceStep(routes: Record<string, (call: ApiCall) => Response>, answers: Record<string, unknown> = {}) {
  const calls = openStep("usage-type", "update_enterprise", routes, { usageType: "business", ...answers });
  await userEvent.click(await screen.findByRole("button", { name: "Continuar" }));
  await screen.findByRole("heading", { name: "Crie sua empresa" });
  return calls;
}

describe("the usage and workspace steps", () => {
  it.each([
    ["Uso individual", "Crie seu espaço de trabalho", "Nome do espaço de trabalho", "Foto"],
    ["Empresarial", "Crie sua empresa", "Nome da empresa", "Logo"],
  ])("%s asks for the workspace in its own words", async (card, title, label, picture) => {
    openStep("usage-type", "update_enterprise");
    await userEvent.click(await screen.findByRole("button", { name: new RegExp(card) }));
    expect(await screen.findByRole("heading", { name: title })).toBeInTheDocument();
    expect(screen.getByLabelText(label)).toBeInTheDocument();
    expect(screen.getByText(picture)).toBeInTheDocument();
  });

  it("sends the name and picture as a form, and still moves on with a word when that fails", async () => {
    const calls = await openWorkspaceStep({ "PUT /onboarding/enterprise": () => HttpResponse.json({ message: "falhou" }, { status: 500 }) });
    const user = userEvent.setup();
    const name = screen.getByLabelText("Nome da empresa");
    await user.clear(name);
    await user.type(name, "  ");
    expect(screen.getByRole("button", { name: "Continuar" })).toBeDisabled();
    await user.type(name, "Padaria ");
    await user.upload(screen.getByTestId("enterprise-avatar-input"), new File(["png"], "logo.png", { type: "image/png" }));
    expect(await screen.findByRole("img", { name: "Logo" })).toHaveAttribute("src", expect.stringMatching(/^blob:/));
    await user.click(screen.getByRole("button", { name: "Continuar" }));

    await expectLocation("/onboarding/invite");
    expect(screen.getByText("Algo deu errado. Tente novamente mais tarde.")).toBeInTheDocument();
    const form = await requests(calls, "/onboarding/enterprise")[0]?.request.formData();
    expect(form?.get("name")).toBe("Padaria");
    // jsdom's file reaches the mocked server without its name and bytes; its type stays.
    expect((form?.get("photo") as Blob | null)?.type).toBe("image/png");
  });

  it("makes the created workspace current", async () => {
    await openWorkspaceStep({ "PUT /onboarding/enterprise": () => HttpResponse.json({ enterprise: BETA }) }, { enterprise: { name: "Beta" } });
    await userEvent.click(screen.getByRole("button", { name: "Continuar" }));
    await waitFor(() => expect(screen.getByTestId("current-enterprise").textContent).toBe(BETA.uuid));
    expect(storedAnswers()).toMatchObject({ enterprise: { uuid: BETA.uuid } });
  });
});

describe("the team step", () => {
  it("says why an address cannot be added, adds a good one silently on leaving the field, and lists each once", async () => {
    openStep("invite", "invite_member");
    const user = userEvent.setup();
    const field = await screen.findByLabelText("E-mail");
    await user.type(field, "bia@empresa{Enter}");
    expect(screen.getByRole("alert")).toHaveTextContent("E-mail inválido");

    await user.clear(field);
    await user.type(field, "bia@empresa.com");
    await user.click(screen.getByRole("heading", { name: "Convide sua equipe" }));
    expect(await screen.findByText("bia@empresa.com")).toBeInTheDocument();
    expect(field).toHaveValue("");

    await user.type(field, "BIA@empresa.com");
    await user.click(screen.getByRole("button", { name: "Adicionar" }));
    expect(screen.getByRole("alert")).toHaveTextContent("E-mail já adicionado");
    expect(screen.getAllByRole("listitem").filter((item) => item.textContent?.includes("@"))).toHaveLength(1);
  });

  it("invites the address still in the field with its role on continue, and each invitation only once", async () => {
    const calls = openStep("invite", "invite_member", { "POST /onboarding/members/invite": () => HttpResponse.json({ invited: [] }) });
    const user = userEvent.setup();
    await user.type(await screen.findByLabelText("E-mail"), "caio@empresa.com");
    await user.selectOptions(screen.getByLabelText("Função"), "manager");
    await user.click(screen.getByRole("button", { name: "Continuar" }));
    await expectLocation("/onboarding/environment");
    expect(requests(calls, "/onboarding/members/invite").map((call) => call.body)).toEqual([{ invites: [{ email: "caio@empresa.com", role: "manager" }] }]);

    await user.click(screen.getByRole("button", { name: "Voltar" }));
    await user.click(await screen.findByRole("button", { name: "Continuar" }));
    await expectLocation("/onboarding/environment");
    expect(requests(calls, "/onboarding/members/invite")).toHaveLength(1);
  });

  it("stays on the step when the sending fails", async () => {
    openStep("invite", "invite_member", { "POST /onboarding/members/invite": () => HttpResponse.json({ message: "não" }, { status: 500 }) }, {
      invites: [{ email: "bia@empresa.com", role: "member" }],
    });
    await userEvent.click(await screen.findByRole("button", { name: "Continuar" }));
    expect(await screen.findByText("Algo deu errado. Tente novamente mais tarde.")).toBeInTheDocument();
    expect(location()).toBe("/onboarding/invite");
  });
});

describe("the environment step", () => {
  it("wants a name: marks the field, focuses it and says so until the user types", async () => {
    const calls = openStep("environment", "create_environment");
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Continuar" }));
    const name = screen.getByLabelText("Nome do ambiente");
    expect(screen.getByRole("alert")).toHaveTextContent("Digite o nome do seu ambiente de trabalho para continuar.");
    expect(name).toHaveAttribute("aria-invalid", "true");
    expect(name).toHaveFocus();
    await user.type(name, "V");
    expect(name).not.toHaveAttribute("aria-invalid");
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
    expect(requests(calls, "/onboarding/environment")).toHaveLength(0);
  });

  it.each([
    ["an unedited list empty", async () => undefined, []],
    [
      "an edited list with every stage",
      async () => {
        const stageName = screen.getAllByLabelText("Nome da etapa")[1] as HTMLElement;
        await userEvent.clear(stageName);
        await userEvent.type(stageName, "Fazendo");
      },
      [
        { name: "Pendente", sort: 0, color: "#2563eb" },
        { name: "Fazendo", sort: 1, color: "#65a30d" },
        { name: "Concluído", sort: 2, color: "#e11d48" },
      ],
    ],
  ])("sends %s", async (_case, editStages, pipelines) => {
    const calls = openStep("environment", "create_environment", { "PUT /onboarding/environment": () => HttpResponse.json({}) });
    await userEvent.type(await screen.findByLabelText("Nome do ambiente"), " Vendas ");
    await editStages();
    await userEvent.click(screen.getByRole("button", { name: "Continuar" }));
    await expectLocation("/onboarding/plan");
    expect(requests(calls, "/onboarding/environment").map((call) => call.body)).toEqual([{ name: "Vendas", color: "#2563eb", pipelines }]);
  });

  it("sends the stages in their order, with an emoji instead of a colour, and unknown colours as they are", () => {
    const body = environmentBody({
      name: "Vendas",
      emoji: "🚀",
      color: "#123456",
      pipelines: [
        { name: "Feito", color: "coral", emoji: "" },
        { name: "A fazer", color: "azul", emoji: "📝" },
      ],
    });
    expect(body).toEqual({
      name: "Vendas",
      color: "#123456",
      photo: "🚀",
      pipelines: [
        { name: "Feito", sort: 0, color: "#e11d48" },
        { name: "A fazer", sort: 1, photo: "📝" },
      ],
    });
  });
});
