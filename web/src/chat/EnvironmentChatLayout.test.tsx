import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { useState } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { EnvironmentContext, type EnvironmentContextValue } from "../core/currentEnvironment/environmentContext";
import type { Environment } from "../core/currentEnvironment/environment";
import { ANA, scriptApi, signIn } from "../core/enterprise/testing";
import { EnvironmentChatLayout } from "./EnvironmentChatLayout";
import { chatListAnswer, newQueryClient, WidgetFrame } from "./testing";

const SALES: Environment = { id: 9, uuid: "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6", name: "Vendas", card_painel_size: "sidebar" };

beforeEach(() => signIn());

function Host({ initiallyOpen }: { initiallyOpen: boolean }) {
  const [isChatOpen, setChatOpen] = useState(initiallyOpen);
  const value = { environment: SALES, isChatOpen, setChatOpen } as unknown as EnvironmentContextValue;
  return (
    <EnvironmentContext.Provider value={value}>
      <EnvironmentChatLayout>
        <p>o quadro</p>
      </EnvironmentChatLayout>
    </EnvironmentContext.Provider>
  );
}

describe("the environment chat frame", () => {
  it("shows the environment's chat beside the view while the flag is set, and its close button clears it", async () => {
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({}),
      "GET /environment/9/chat": () => HttpResponse.json({ data: { id: 14, name: "Vendas", kind: "environment" } }),
      "GET /chats/14/messages": () =>
        HttpResponse.json({ data: { paginate: { data: [{ id: 1, sent_at: "2024-05-01 10:00:00", author: { id: 2, name: "Bruno" }, content: { text: "Bom dia" } }], current_page: 1, last_page: 1 } } }),
    });
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <Host initiallyOpen />
      </WidgetFrame>,
    );
    const panel = screen.getByRole("complementary", { name: "Conversas do ambiente" });
    expect(await within(panel).findByText("Bom dia")).toBeInTheDocument();
    expect(within(panel).getByText("Bruno")).toBeInTheDocument();
    expect(calls.some((call) => call.path === "/environment/9/chat")).toBe(true);

    await userEvent.click(within(panel).getByRole("button", { name: "Fechar painel de chat" }));
    expect(screen.queryByRole("complementary")).toBeNull();
    expect(screen.getByText("o quadro")).toBeVisible();
  });

  it("renders the view alone while the flag is off", () => {
    const calls = scriptApi({ "GET /auth/me": () => HttpResponse.json(ANA) });
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <Host initiallyOpen={false} />
      </WidgetFrame>,
    );
    expect(screen.getByText("o quadro")).toBeInTheDocument();
    expect(screen.queryByRole("complementary")).toBeNull();
    expect(calls.some((call) => call.path.startsWith("/environment/"))).toBe(false);
  });
});
