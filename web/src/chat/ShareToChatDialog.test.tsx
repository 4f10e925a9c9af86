import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ANA, scriptApi, signIn } from "../core/enterprise/testing";
import { ShareToChatDialog } from "./ShareToChatDialog";
import { chatListAnswer, newQueryClient, WidgetFrame } from "./testing";

const LINK = "https://app.example/c/acme/task/77";

beforeEach(() => signIn());

function renderDialog(directAnswer: (userId: unknown) => Response) {
  const calls = scriptApi({
    "GET /auth/me": () => HttpResponse.json(ANA),
    "GET /chats": chatListAnswer({ environments: [{ id: 14, name: "Vendas", kind: "environment", environment: { id: 9 } }] }),
    "GET /permission-environment/see-permissions/9": () =>
      HttpResponse.json({ permissions: [{ role_environment: "owner", user: { id: 1, name: "Ana" } }, { role_environment: "view", user: { id: 21, name: "Caio" } }] }),
    "GET /enterprise/all-users/3": () => HttpResponse.json({ users: [{ user: { id: 2, name: "Bruno" } }] }),
    "POST /chats/direct": ({ body }) => directAnswer((body as { user_id?: unknown }).user_id),
    "POST /chats/14/messages": () => HttpResponse.json({ data: { id: 1 } }, { status: 201 }),
    "POST /chats/50/messages": () => HttpResponse.json({ data: { id: 2 } }, { status: 201 }),
    "POST /chats/60/messages": () => HttpResponse.json({ data: { id: 3 } }, { status: 201 }),
  });
  const onSent = vi.fn();
  render(
    <WidgetFrame queryClient={newQueryClient()}>
      <ShareToChatDialog taskUrl={LINK} environmentId={9} onCopy={() => undefined} onSent={onSent} />
    </WidgetFrame>,
  );
  const messages = () => calls.filter((call) => call.method === "POST" && call.path.endsWith("/messages")).map((call) => [call.path, call.body]).sort();
  return { onSent, messages };
}

const chatOf = (id: number) => HttpResponse.json({ data: { id, kind: "direct" } }, { status: 201 });

describe("sharing a link into chats", () => {
  it("sends to each target apart, keeps and names the failed ones, and reports the send once all have it", async () => {
    const user = userEvent.setup();
    let brunoFails = true;
    const { onSent, messages } = renderDialog((userId) => (userId === 21 ? chatOf(50) : brunoFails ? HttpResponse.json({}, { status: 500 }) : chatOf(60)));
    const list = await screen.findByRole("list", { name: "Buscar" });
    await waitFor(() => expect(within(list).getAllByRole("checkbox").map((box) => box.getAttribute("aria-label"))).toEqual(["Vendas", "Bruno", "Caio"]));

    for (const name of ["Vendas", "Bruno", "Caio"]) await user.click(screen.getByRole("checkbox", { name }));
    await user.click(screen.getByRole("button", { name: "Adicionar comentário" }));
    await user.type(screen.getByRole("textbox", { name: "Adicionar comentário" }), "Vejam");
    await user.click(screen.getByRole("button", { name: "Enviar" }));

    expect(await screen.findByRole("alert")).toHaveTextContent("A tarefa não foi enviada para algumas conversas. Bruno");
    const text = `Vejam\n${LINK}`;
    expect(messages()).toEqual([
      ["/chats/14/messages", { content: { text } }],
      ["/chats/50/messages", { content: { text } }],
    ]);
    expect(screen.getByRole("checkbox", { name: "Bruno" })).toBeChecked();
    expect(screen.getByRole("checkbox", { name: "Vendas" })).not.toBeChecked();
    expect(onSent).not.toHaveBeenCalled();

    brunoFails = false;
    await user.click(screen.getByRole("button", { name: "Enviar" }));
    await waitFor(() => expect(onSent).toHaveBeenCalledTimes(1));
    expect(messages().slice(2)).toEqual([["/chats/60/messages", { content: { text } }]]);
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
