import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ANA, scriptApi, signIn } from "../core/enterprise/testing";
import { toast } from "../kit/toast";
import { useChatContext } from "./ChatProvider";
import { CreateChannelForm } from "./CreateChannelForm";
import { NotificationLevelBell } from "./NotificationLevelBell";
import { chatListAnswer, chatProbe, newQueryClient, WidgetFrame } from "./testing";

beforeEach(() => signIn());

function BellOfChat12() {
  const chat = useChatContext().chats["12"];
  return chat ? <NotificationLevelBell chat={chat} /> : null;
}

describe("the notification bell", () => {
  it("shows the new level at once, and the old one again with a message when the server refuses", async () => {
    let answer: (response: Response) => void = () => undefined;
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({ directs: [{ id: 12, name: "Bruno", kind: "direct", notification_level: "all" }] }),
      "PUT /chats/12/notification-level": () => new Promise<Response>((resolve) => (answer = resolve)),
    });
    const failed = vi.spyOn(toast, "error");
    const user = userEvent.setup();
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <BellOfChat12 />
      </WidgetFrame>,
    );
    await user.click(await screen.findByRole("button", { name: "Notificações: Todas as mensagens" }));
    await user.click(await screen.findByRole("menuitem", { name: /Silenciar tudo/ }));

    expect(await screen.findByRole("button", { name: "Notificações: Silenciar tudo" })).toBeInTheDocument();
    expect(calls.find((call) => call.method === "PUT")?.body).toEqual({ level: "none" });
    answer(HttpResponse.json({ message: "não" }, { status: 500 }));
    expect(await screen.findByRole("button", { name: "Notificações: Todas as mensagens" })).toBeInTheDocument();
    expect(failed).toHaveBeenCalledWith("Não foi possível atualizar as notificações.");
  });
});

describe("the channel form", () => {
  it("keeps the button off for a blank name, then adds the new channel and hands over its id", async () => {
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "GET /chats": chatListAnswer({}),
      "POST /chats/channel": () => HttpResponse.json({ data: { id: 77, name: "Projetos", kind: "channel" } }, { status: 201 }),
      "GET /chats/77": () => HttpResponse.json({ data: { id: 77, name: "Projetos", kind: "channel", unread_messages: 0 } }),
    });
    const onCreated = vi.fn();
    const { Probe, current } = chatProbe();
    const user = userEvent.setup();
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <CreateChannelForm onCreated={onCreated} onCancel={() => undefined} />
        <Probe />
      </WidgetFrame>,
    );
    const create = screen.getByRole("button", { name: "Criar canal" });
    await user.type(screen.getByRole("textbox"), "   ");
    expect(create).toBeDisabled();

    await user.type(screen.getByRole("textbox"), " Projetos ");
    await user.click(create);
    await waitFor(() => expect(onCreated).toHaveBeenCalledWith(77));
    expect(calls.find((call) => call.path === "/chats/channel")?.body).toEqual({ name: "Projetos" });
    await waitFor(() => expect(current().chats["77"]).toMatchObject({ name: "Projetos", kind: "channel" }));
  });
});
