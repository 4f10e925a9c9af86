import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { Link, MemoryRouter, Route, Routes } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { scriptApi, signIn, type ApiCall } from "../../core/enterprise/testing";
import { testTranslations } from "../../kit/testing/renderKit";
import { getData, getLastChatId, setData, setLastChatId } from "../../core/lastPosition";
import type { ChatMessage } from "../chat";
import { ACME, ChatHarness, chatListAnswer, chatProbe, newQueryClient } from "../testing";
import ChatDirectoriesPage from "./ChatDirectoriesPage";
import ChatDirectoryListPage from "./ChatDirectoryListPage";
import ChatPage from "./ChatPage";

const message = (id: number, text: string, sent_at: string): ChatMessage => ({
  id,
  sent_at,
  author: { id: 2, name: "Bruno" },
  content: { text },
});

const PAGES: Record<string, { data: ChatMessage[]; current_page: number; last_page: number }> = {
  "1": { data: [message(102, "A proposta saiu", "2024-05-02 09:10:00"), message(103, "Fechamos o contrato?", "2024-05-02 09:15:00")], current_page: 1, last_page: 2 },
  "2": { data: [message(101, "Bom dia", "2024-05-02 09:00:00")], current_page: 2, last_page: 2 },
};

const messagesAnswer = ({ query }: ApiCall) => HttpResponse.json({ data: { paginate: PAGES[query.page ?? "1"] } });

beforeEach(() => {
  signIn();
  scriptApi({
    "GET /chats": chatListAnswer({
      directs: [{ id: 12, name: "Bruno", kind: "direct", unread_messages: 2, last_message: { sent_at: "2024-05-02 09:15:00" } }],
      channel: [{ id: 13, name: "Geral", kind: "channel", last_message: { sent_at: "2024-05-01 18:00:00" } }],
    }),
    "GET /chats/12/messages": messagesAnswer,
    "GET /chats/directories": () =>
      HttpResponse.json({
        data: {
          favorites: [{ id: 13, name: "Geral", kind: "channel", is_favorite: true }],
          directs: [{ id: 16, name: "Carla", kind: "direct" }, { id: 12, name: "Bruno", kind: "direct" }],
          channel: [{ id: 13, name: "Geral", kind: "channel" }],
        },
      }),
  });
});

function renderAt(address: string) {
  const probe = chatProbe();
  render(
    <I18nextProvider i18n={testTranslations()}>
      <MemoryRouter initialEntries={[address]}>
        <ChatHarness queryClient={newQueryClient()} enterprise={ACME}>
          <probe.Probe />
          <Link to="/c/acme/chat">all chats</Link>
          <Routes>
            <Route path="/c/:enterprise_id/chat">
              <Route index element={<ChatPage />} />
              <Route path="scheduled" element={<ChatPage />} />
              <Route path="directories" element={<ChatDirectoriesPage />}>
                <Route path="people" element={<ChatDirectoryListPage variant="people" />} />
              </Route>
              <Route path=":chat_id" element={<ChatPage />}>
                <Route path="messages" />
                <Route path="search" />
              </Route>
            </Route>
          </Routes>
        </ChatHarness>
      </MemoryRouter>
    </I18nextProvider>,
  );
  return probe.current;
}

const texts = (list: HTMLElement) => within(list).getAllByRole("listitem").map((item) => item.querySelector("p")?.textContent);

describe("the chat page", () => {
  it("lists the chats by latest message and shows a chat's messages, older pages on request", async () => {
    const current = renderAt("/c/acme/chat/12/messages");
    const chatLinks = await screen.findAllByRole("link", { name: /Bruno|Geral/ });
    expect(chatLinks.map((link) => link.getAttribute("href"))).toEqual(["/c/acme/chat/12/messages", "/c/acme/chat/13/messages"]);

    const list = await screen.findByRole("list");
    await waitFor(() => expect(texts(list)).toEqual(["A proposta saiu", "Fechamos o contrato?"]));
    expect(current().currentChat).toMatchObject({ id: 12, name: "Bruno" });

    await userEvent.click(screen.getByRole("button", { name: "Carregar mensagens anteriores" }));
    await waitFor(() => expect(texts(list)).toEqual(["Bom dia", "A proposta saiu", "Fechamos o contrato?"]));
    expect(screen.queryByRole("button", { name: "Carregar mensagens anteriores" })).toBeNull();

    await userEvent.click(screen.getByRole("link", { name: "Geral" }));
    await waitFor(() => expect(current().currentChat).toMatchObject({ id: 13 }));
  });

  it("shows the loaded messages that hold the searched text", async () => {
    renderAt("/c/acme/chat/12/search?q=CONTRATO");
    expect(await screen.findByText("1 mensagem encontrada")).toBeInTheDocument();
    expect(texts(screen.getByRole("list"))).toEqual(["Fechamos o contrato?"]);
  });

  it("forgets the current chat when the page leaves it", async () => {
    const current = renderAt("/c/acme/chat/12/messages");
    await waitFor(() => expect(current().currentChat).toMatchObject({ id: 12 }));
    await userEvent.click(screen.getByRole("link", { name: "all chats" }));
    expect(await screen.findByText("Selecione uma conversa para começar")).toBeInTheDocument();
    expect(current().currentChat).toBeNull();
  });

  it("shows the not-found page for a chat id that is no number", async () => {
    renderAt("/c/acme/chat/abc/messages");
    expect(await screen.findByText("404")).toBeInTheDocument();
  });
});

/** Rows 40 px high, message 101 at the list's top, moved up by the list's scroll offset. */
function layOutRows() {
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (this: HTMLElement) {
    const id = Number(this.dataset.messageId);
    if (!id) return new DOMRect(0, 0, 300, 400);
    const scrolled = this.closest("ol")?.parentElement?.scrollTop ?? 0;
    return new DOMRect(0, (id - 101) * 40 - scrolled, 300, 40);
  });
}

describe("the chat page's memory", () => {
  it("remembers the opened chat and the first visible message, and scrolls back to it on returning", async () => {
    layOutRows();
    renderAt("/c/acme/chat/12/messages");
    const list = (await screen.findByRole("list")).parentElement as HTMLElement;
    await waitFor(() => expect(texts(screen.getByRole("list"))).toHaveLength(2));
    expect(getLastChatId(ACME.uuid)).toBe("12");

    list.scrollTop = 50;
    await userEvent.click(screen.getByRole("link", { name: "all chats" }));
    expect(getData("chatmsg:12")).toMatchObject({ id: "102", offset: -10, ts: expect.any(Number) });

    await userEvent.click(screen.getByRole("link", { name: /Bruno/ }));
    await waitFor(() => expect((screen.getByRole("list").parentElement as HTMLElement).scrollTop).toBe(50));
  });

  it("leaves the position to a jump to a message", async () => {
    layOutRows();
    setData("chatmsg:12", { id: "103", offset: 0, ts: 1 });
    renderAt("/c/acme/chat/12/messages?jumpTo=102");
    await waitFor(() => expect(texts(screen.getByRole("list"))).toHaveLength(2));
    expect((screen.getByRole("list").parentElement as HTMLElement).scrollTop).toBe(0);
  });

  it("forgets the last chat when it cannot be opened", async () => {
    setLastChatId(ACME.uuid, 99);
    renderAt("/c/acme/chat/99/messages");
    await waitFor(() => expect(getLastChatId(ACME.uuid)).toBeNull());
  });
});

describe("a chat directory", () => {
  it("lists the variant's chats once each, by name", async () => {
    renderAt("/c/acme/chat/directories/people");
    const list = await screen.findByRole("list");
    expect(within(list).getAllByRole("link").map((link) => [link.textContent, link.getAttribute("href")])).toEqual([
      ["Bruno", "/c/acme/chat/12/messages"],
      ["Carla", "/c/acme/chat/16/messages"],
    ]);
  });
});
