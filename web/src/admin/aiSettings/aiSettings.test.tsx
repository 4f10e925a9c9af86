import { QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { toast } from "../../kit/toast";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { newQueryClient, storeStaffSession } from "../testing";
import { AdminAiSettingsPage } from "./AdminAiSettingsPage";

const STORED = "Seja cordial.";

function renderSettings(overrides: AnswerTable = {}) {
  storeStaffSession();
  let stored = STORED;
  const calls = answerApi({
    // A bare list: read alike as under `data`.
    "GET /admin/ai/settings": () => HttpResponse.json([{ context: "whatsapp", base_prompt: stored }]),
    "PATCH /admin/ai/settings/whatsapp": ({ body }) => {
      stored = (body as { base_prompt: string }).base_prompt;
      return HttpResponse.json({ data: { context: "whatsapp", base_prompt: stored } });
    },
    ...overrides,
  });
  render(
    <QueryClientProvider client={newQueryClient()}>
      <AdminAiSettingsPage />
    </QueryClientProvider>,
  );
  return calls;
}

const whatsapp = () => screen.findByRole("textbox", { name: "WhatsApp" });
const saveOf = (name: string) => within(screen.getByRole("region", { name })).getByRole("button", { name: "Salvar" });

describe("the AI settings page", () => {
  it("enables Salvar only while the text differs from the stored one", async () => {
    renderSettings();
    const editor = await whatsapp();
    expect(editor).toHaveValue(STORED);
    expect(saveOf("WhatsApp")).toBeDisabled();
    await userEvent.type(editor, " Sempre.");
    expect(saveOf("WhatsApp")).toBeEnabled();
    await userEvent.clear(editor);
    await userEvent.type(editor, STORED);
    expect(saveOf("WhatsApp")).toBeDisabled();
  });

  it("saves the text of its context, toasts and stays disabled on the saved text", async () => {
    const shown = vi.spyOn(toast, "success");
    const calls = renderSettings();
    await userEvent.type(await whatsapp(), " Sempre.");
    await userEvent.click(saveOf("WhatsApp"));
    await waitFor(() => expect(shown).toHaveBeenCalledWith("Prompt salvo"));
    expect(calls.find((call) => call.method === "PATCH")?.body).toEqual({ base_prompt: `${STORED} Sempre.` });
    expect(calls.filter((call) => call.path === "/admin/ai/settings")).toHaveLength(2);
    expect(await whatsapp()).toHaveValue(`${STORED} Sempre.`);
    expect(saveOf("WhatsApp")).toBeDisabled();
  });

  it("shows the chat contexts in tabs, empty without a row", async () => {
    renderSettings();
    const chat = await screen.findByRole("region", { name: "Chat" });
    expect(within(chat).getAllByRole("tab").map((tab) => tab.textContent)).toEqual(["Direto", "Canal", "Ambiente", "Externo"]);
    const direct = within(chat).getByRole("textbox", { name: "Chat Direto" });
    expect(direct).toHaveValue("");
    expect(direct).toHaveAttribute("placeholder", 'Prompt-base para o contexto "Chat Direto"...');
  });

  it("keeps an unsaved edit of a chat tab across a change of tab", async () => {
    renderSettings();
    const chat = await screen.findByRole("region", { name: "Chat" });
    await userEvent.type(within(chat).getByRole("textbox", { name: "Chat Direto" }), "Rascunho");
    await userEvent.click(within(chat).getByRole("tab", { name: "Canal" }));
    expect(within(chat).queryByRole("textbox", { name: "Chat Direto" })).toBeNull();
    expect(within(chat).getByRole("textbox", { name: "Chat de Canal" })).toBeVisible();
    await userEvent.click(within(chat).getByRole("tab", { name: "Direto" }));
    expect(within(chat).getByRole("textbox", { name: "Chat Direto" })).toHaveValue("Rascunho");
  });

  it.each([
    ["the server's message", () => HttpResponse.json({ message: "Prompt longo demais." }, { status: 422 }), "Prompt longo demais."],
    ["the fallback text", () => HttpResponse.json({}, { status: 500 }), "Erro ao salvar prompt"],
  ])("keeps the edited text and toasts %s when saving fails", async (_case, failure, message) => {
    const shown = vi.spyOn(toast, "error");
    renderSettings({ "PATCH /admin/ai/settings/whatsapp": failure });
    await userEvent.type(await whatsapp(), "!");
    await userEvent.click(saveOf("WhatsApp"));
    await waitFor(() => expect(shown).toHaveBeenCalledWith(message));
    expect(await whatsapp()).toHaveValue(`${STORED}!`);
    expect(saveOf("WhatsApp")).toBeEnabled();
  });

  it("says when the prompts cannot be loaded", async () => {
    renderSettings({ "GET /admin/ai/settings": () => HttpResponse.json({}, { status: 500 }) });
    expect(await screen.findByText("Não foi possível carregar os prompts.")).toBeInTheDocument();
  });
});
