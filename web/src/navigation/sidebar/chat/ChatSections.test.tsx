import { act, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Chat } from "../../../chat/chat";
import type { ChatListData } from "../../../chat/chatApi";
import { ACME, chatListAnswer, chatProbe, newQueryClient, WidgetFrame } from "../../../chat/testing";
import { ANA, scriptApi, signIn } from "../../../core/enterprise/testing";
import { queryKeys } from "../../../core/query/queryKeys";
import { toast } from "../../../kit/toast";
import { ChatSectionList } from "./ChatSections";
import { useChatSectionActions } from "./useChatSectionActions";

const U = ACME.uuid;

const BRUNO: Partial<Chat> = { id: 12, name: "Bruno", kind: "direct", unread_messages: 150, last_message: { sent_at: "2024-05-02 09:15:00" } };
const GERAL: Partial<Chat> = { id: 13, name: "Geral", kind: "enterprise", is_favorite: true, unread_messages: 2 };
const PARCEIROS: Partial<Chat> = { id: 15, name: "Parceiros", kind: "channel", is_shared: true, enterprises: [{ id: 4 }] };
const CARLA: Partial<Chat> = { id: 16, name: "Carla", kind: "direct" };

beforeEach(() => signIn());

function renderSections({ path = `/c/${U}/chat/12/messages`, queryClient = newQueryClient(), children }: { path?: string; queryClient?: ReturnType<typeof newQueryClient>; children?: ReactNode } = {}) {
  const onSelectChat = vi.fn();
  render(
    <WidgetFrame queryClient={queryClient}>
      <ChatSectionList activeChatId={path.includes("/chat/12") ? 12 : null} onSelectChat={onSelectChat} collapsed={false} enterpriseUuid={U} />
      {children}
    </WidgetFrame>,
  );
  return { onSelectChat, queryClient };
}

const sectionNamed = (name: string) => screen.getByRole("list", { name });
const entryNames = (dialog: HTMLElement) => [...dialog.querySelectorAll("[data-slot=entry-name]")].map((name) => name.textContent);
const rowNames = (name: string) => within(sectionNamed(name)).queryAllByRole("listitem").map((row) => row.getAttribute("data-chat-id"));

describe("the chat sections", () => {
  it("groups the chats, a shared channel under the connections, with counts above 99 as 99+ except on the active chat", async () => {
    scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({ favorites: [GERAL], directs: [BRUNO, { ...CARLA, unread_messages: 120 }], connections: [PARCEIROS] }),
    });
    renderSections();
    await screen.findByText("Carla");
    expect([...document.querySelectorAll("section[data-section]")].map((section) => section.getAttribute("data-section"))).toEqual(["favorites", "directs", "channel", "connections"]);
    expect(rowNames("Conexões externas")).toEqual(["15"]);
    expect(rowNames("Canais")).toEqual([]);
    // The header's "+" and the empty section's own button.
    expect(screen.getAllByRole("button", { name: "Criar canal" })).toHaveLength(2);
    const row = (id: number) => document.querySelector(`li[data-chat-id="${id}"]`) as HTMLElement;
    expect(row(16).querySelector("[data-slot=unread-count]")).toHaveTextContent("99+");
    expect(row(12).querySelector("[data-slot=unread-count]")).toBeNull();
    for (const link of ["Pessoas ocultas", "Canais ocultos", "Conexões ocultas"]) expect(screen.getByRole("button", { name: link })).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Ambientes ocultos" })).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Conversas diretas" }));
    expect(document.querySelector("section[data-section=directs] [data-slot=section-unread]")).toHaveTextContent("99+");
  });

  it("becomes one column of avatars with counts above 9 as 9+ when the sidebar is collapsed", async () => {
    scriptApi({ "GET /auth/me": () => HttpResponse.json(ANA), "GET /chats": chatListAnswer({ favorites: [GERAL], directs: [{ ...BRUNO, unread_messages: 10 }] }) });
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <ChatSectionList activeChatId={null} onSelectChat={() => undefined} collapsed enterpriseUuid={U} />
      </WidgetFrame>,
    );
    const bruno = await screen.findByRole("button", { name: "Bruno" });
    expect(bruno).toHaveTextContent("9+");
    expect(screen.getByRole("button", { name: "Geral" })).toHaveTextContent("2");
    expect(document.querySelector("section[data-section]")).toBeNull();
  });

  it("offers the ways to start a chat when there is none", async () => {
    scriptApi({ "GET /auth/me": () => HttpResponse.json(ANA), "GET /chats": chatListAnswer({}) });
    renderSections();
    expect(await screen.findByText("Nenhuma conversa encontrada")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Criar conversa" }));
    for (const item of ["Adicionar pessoas", "Criar canal", "Adicionar ambiente", "Adicionar conexão externa"]) expect(screen.getByRole("menuitem", { name: item })).toBeInTheDocument();
  });
});

describe("hiding and showing", () => {
  it("takes a hidden chat out of the provider and out of the cached answer, and says so when it fails", async () => {
    let fail = false;
    scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({ directs: [BRUNO, CARLA], favorites: [GERAL] }),
      "POST /chats/16/toggle-list": () => (fail ? HttpResponse.json({}, { status: 500 }) : HttpResponse.json({ data: { action: "hidden" } })),
      "POST /chats/12/toggle-list": () => HttpResponse.json({}, { status: 500 }),
    });
    const failed = vi.spyOn(toast, "error");
    const { Probe, current } = chatProbe();
    const { queryClient } = renderSections({ children: <Probe /> });
    const carla = await screen.findByText("Carla");
    await userEvent.click(within(carla.closest("li") as HTMLElement).getByRole("button", { name: "Remover conversa" }));
    await waitFor(() => expect(screen.queryByText("Carla")).toBeNull());
    expect(current().chats["16"]).toBeUndefined();
    const cached = queryClient.getQueryData<ChatListData>(queryKeys.chats(ACME.id));
    expect(cached?.directs?.map((chat) => chat.id)).toEqual([12]);

    fail = true;
    await userEvent.click(within(screen.getByText("Bruno").closest("li") as HTMLElement).getByRole("button", { name: "Remover conversa" }));
    await waitFor(() => expect(failed).toHaveBeenCalledWith("Erro ao ocultar conversa"));
    expect(screen.getByText("Bruno")).toBeInTheDocument();
  });

  it("shows a hidden chat from the hidden dialog, toggling twice when the first toggle hid it", async () => {
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({ directs: [BRUNO] }),
      "GET /chats/directories": () => HttpResponse.json({ data: { directs: [BRUNO, CARLA, { id: 17, name: "Álvaro", kind: "direct" }], favorites: [], channel: [], environments: [], connections: [{ ...CARLA }] } }),
      "POST /chats/16/toggle-list": () => HttpResponse.json({ data: { action: calls.filter((call) => call.path.endsWith("/16/toggle-list")).length === 1 ? "hidden" : "shown" } }),
      "POST /chats/17/toggle-list": () => HttpResponse.json({}, { status: 500 }),
      "GET /chats/16": () => HttpResponse.json({ data: CARLA }),
    });
    const failed = vi.spyOn(toast, "error");
    const { Probe, current } = chatProbe();
    renderSections({ children: <Probe /> });
    await userEvent.click(await screen.findByRole("button", { name: "Pessoas ocultas" }));
    const dialog = await screen.findByRole("dialog", { name: "Reexibir pessoa" });
    await waitFor(() => expect(entryNames(dialog)).toEqual(["Álvaro", "Carla"]));

    await userEvent.click(within(within(dialog).getAllByRole("listitem")[0] as HTMLElement).getByRole("button", { name: "Exibir" }));
    await waitFor(() => expect(calls.filter((call) => call.path.endsWith("/17/toggle-list"))).toHaveLength(1));
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(current().chats["17"]).toBeUndefined();
    expect(failed).not.toHaveBeenCalled();

    await userEvent.click(within(within(dialog).getAllByRole("listitem")[1] as HTMLElement).getByRole("button", { name: "Exibir" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(calls.filter((call) => call.path.endsWith("/16/toggle-list"))).toHaveLength(2);
    await waitFor(() => expect(current().chats["16"]).toMatchObject({ name: "Carla" }));
  });

  it("lists a variant's listed and hidden chats once in the manage dialog", async () => {
    scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({ directs: [BRUNO] }),
      "GET /chats/directories": () => HttpResponse.json({ data: { directs: [BRUNO, CARLA], favorites: [{ id: 18, name: "Édson", kind: "direct", is_favorite: true }] } }),
    });
    renderSections();
    await userEvent.click(await screen.findByRole("button", { name: "Gerenciar pessoas" }));
    const dialog = await screen.findByRole("dialog", { name: "Gerenciar pessoas" });
    await waitFor(() => expect(within(dialog).getAllByRole("listitem")).toHaveLength(3));
    const rows = within(dialog).getAllByRole("listitem");
    expect(entryNames(dialog)).toEqual(["Bruno", "Carla", "Édson"]);
    expect(within(rows[0] as HTMLElement).getByRole("button", { name: "Ocultar da barra lateral" })).toBeInTheDocument();
    expect(within(rows[1] as HTMLElement).getByRole("button", { name: "Reexibir na barra lateral" })).toBeInTheDocument();
    expect(within(rows[2] as HTMLElement).getByRole("button", { name: "Remover dos favoritos" })).toBeInTheDocument();
  });
});

describe("saving an order", () => {
  it("puts the order into the cached answer at once, takes the server's and says so when saving fails", async () => {
    let status = 200;
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({ directs: [BRUNO, CARLA] }),
      "PUT /chats/chats-style": () => (status === 200 ? HttpResponse.json({ data: { chats_style: { sort: { directs: { 16: 0, 12: 1 } }, saved: true } } }) : HttpResponse.json({}, { status })),
    });
    const failed = vi.spyOn(toast, "error");
    const queryClient = newQueryClient();
    const { result } = renderHook(() => useChatSectionActions(), { wrapper: ({ children }) => <WidgetFrame queryClient={queryClient}>{children}</WidgetFrame> });
    const cachedStyle = () => queryClient.getQueryData<ChatListData>(queryKeys.chats(ACME.id))?.chats_style;
    await waitFor(() => expect(cachedStyle()).toBeDefined());

    act(() => result.current.saveOrder("directs", [16, 12, 16]));
    expect(cachedStyle()).toEqual({ sort: { directs: { 16: 0, 12: 1 } } });
    await waitFor(() => expect(calls.find((call) => call.method === "PUT")?.body).toEqual({ chats_style: { sort: { directs: { 16: 0, 12: 1 } } } }));
    await waitFor(() => expect(cachedStyle()).toMatchObject({ saved: true }));

    status = 500;
    act(() => result.current.saveOrder("directs", [12, 16]));
    await waitFor(() => expect(failed).toHaveBeenCalledWith("Erro ao salvar ordenação"));
  });
});
