import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { CLOSE_TASK_DETAILS_EVENT } from "../core/notifications/desktop/routing";
import { readSessionJson, writeLocal } from "../kit/storage";
import { clearRememberedTabs, REMEMBERED_TABS_KEY } from "./rememberedTabs";
import { ACME, cardOf, detailAnswer, detailRequests, renderTaskDetails, uuidOf, VENDAS } from "./taskDetails/taskDetailsTesting";

const BOARD = `/c/${ACME.uuid}/e/${VENDAS.uuid}/k`;
const detailsOf = (...numbers: number[]) => Object.fromEntries(numbers.map((n) => [`GET /card/${uuidOf(n)}`, detailAnswer(cardOf(n))]));
const query = (address: string) => new URL(address, "http://x").searchParams;

describe("opening and closing cards", () => {
  it("shows the opened card in the address and the session, and forgets both on close", async () => {
    const { steering } = renderTaskDetails({ path: `${BOARD}?view=2`, routes: detailsOf(1) });
    act(() => steering.details.openTask(uuidOf(1), "Card 1"));
    await waitFor(() => expect(steering.details.currentTask).toMatchObject({ cardId: 1, cardUuid: uuidOf(1), defaultEnvironment: VENDAS.id }));
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(1)));
    expect(readSessionJson("current_task")).toMatchObject({ cardId: 1 });
    expect(steering.details.returnPath).toBe(`${BOARD}?view=2`);

    await act(() => steering.details.closeTask());
    await waitFor(() => expect(steering.address).toBe(`${BOARD}?view=2`));
    expect(steering.details.isOpen).toBe(false);
    expect(readSessionJson("current_task")).toBeNull();
  });

  it.each([
    ["a card the user may not see", uuidOf(7), 403, "Você não tem acesso a esta tarefa.", true],
    ["a card that is not there", uuidOf(7), 404, "Tarefa não encontrada.", true],
    ["an address value that is no card uuid", "not-a-card", 0, "Tarefa não encontrada.", false],
  ])("drops %s from the stack with its toast", async (_case, uuid, status, text, requested) => {
    const { steering, calls } = renderTaskDetails({
      routes: { ...detailsOf(1), [`GET /card/${uuid}`]: () => HttpResponse.json({ message: "no" }, { status }) },
    });
    act(() => steering.details.openTask(uuidOf(1)));
    await waitFor(() => expect(steering.details.currentTask?.cardId).toBe(1));
    act(() => steering.details.openTask(uuid));
    expect(await screen.findByText(text)).toBeInTheDocument();
    await waitFor(() => expect(steering.details.stack).toEqual([uuidOf(1)]));
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(1)));
    expect(steering.details.refusal).toEqual({ uuid, status: status || 404 });
    expect(detailRequests(calls).includes(uuid)).toBe(requested);
  });

  it("opens a card asked for while the address's environment resolves once it is resolved, the last ask winning", async () => {
    const { steering } = renderTaskDetails({ routes: detailsOf(1, 2) });
    act(() => steering.setResolving(true));
    act(() => {
      steering.details.openTask(uuidOf(1));
      steering.details.openTask(uuidOf(2));
    });
    expect(steering.details.isOpen).toBe(false);
    act(() => steering.setResolving(false));
    await waitFor(() => expect(steering.details.stack).toEqual([uuidOf(2)]));
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(2)));
  });

  it("opens the card named by the address alone, and selects the card's environment when the address names none", async () => {
    const { steering } = renderTaskDetails({ path: `/c/${ACME.uuid}/notification?task_id=${uuidOf(3)}`, environment: null, routes: detailsOf(3) });
    await waitFor(() => expect(steering.details.stack).toEqual([uuidOf(3)]));
    await waitFor(() => expect(steering.environment.environment?.id).toBe(VENDAS.id));
  });

  it("opens a deleted card read-only", async () => {
    const { steering } = renderTaskDetails({ routes: { [`GET /card/${uuidOf(4)}`]: detailAnswer(cardOf(4, { deleted_at: "2025-01-01T00:00:00Z" })) } });
    act(() => steering.details.openTask(uuidOf(4)));
    await waitFor(() => expect(steering.details.isReadOnly).toBe(true));
  });
});

describe("the stack of cards", () => {
  it("goes back one card at a time and closes with the last one", async () => {
    const { steering } = renderTaskDetails({ routes: detailsOf(1, 2) });
    act(() => steering.details.openTask(uuidOf(1)));
    act(() => steering.details.openTask(uuidOf(2)));
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(2)));
    expect(steering.details.stack).toEqual([uuidOf(1), uuidOf(2)]);

    act(() => steering.details.popTask());
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(1)));
    expect(steering.details.stack).toEqual([uuidOf(1)]);
    await waitFor(() => expect(steering.details.currentTask?.cardId).toBe(1));

    act(() => steering.details.popTask());
    await waitFor(() => expect(query(steering.address).has("task_id")).toBe(false));
    expect(steering.details.isOpen).toBe(false);
    expect(steering.details.currentTask).toBeNull();
  });

  it("swaps the shown card's temporary uuid for the server's, with its title, and leaves a card not shown alone", async () => {
    const { steering } = renderTaskDetails({ routes: detailsOf(1, 5, 6) });
    act(() => steering.details.openTask(uuidOf(1)));
    act(() => steering.details.openTask(uuidOf(5), "New card"));
    act(() => steering.details.replaceTaskUuid(uuidOf(1), uuidOf(7)));
    expect(steering.details.stack).toEqual([uuidOf(1), uuidOf(5)]);

    act(() => steering.details.replaceTaskUuid(uuidOf(5), uuidOf(6)));
    expect(steering.details.stack).toEqual([uuidOf(1), uuidOf(6)]);
    expect(steering.details.titles).toEqual({ [uuidOf(6)]: "New card" });
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(6)));
    await waitFor(() => expect(steering.details.currentTask?.cardId).toBe(6));
  });

  it("pushes and takes back the card of its page without touching the address", async () => {
    const { steering } = renderTaskDetails({ path: `${BOARD}?view=2`, routes: detailsOf(1) });
    act(() => steering.details.loadTask(uuidOf(1)));
    await waitFor(() => expect(steering.details.currentTask?.cardId).toBe(1));
    expect(steering.details.stack).toEqual([uuidOf(1)]);
    act(() => steering.details.releaseTask(uuidOf(2)));
    expect(steering.details.stack).toEqual([uuidOf(1)]);
    act(() => steering.details.releaseTask(uuidOf(1)));
    expect(steering.details.isOpen).toBe(false);
    expect(steering.address).toBe(`${BOARD}?view=2`);
  });

  it("closes on the close event", async () => {
    const { steering } = renderTaskDetails({ path: `${BOARD}?view=2`, routes: detailsOf(1) });
    act(() => steering.details.openTask(uuidOf(1)));
    await waitFor(() => expect(query(steering.address).get("task_id")).toBe(uuidOf(1)));
    act(() => void window.dispatchEvent(new Event(CLOSE_TASK_DETAILS_EVENT)));
    await waitFor(() => expect(steering.address).toBe(`${BOARD}?view=2`));
    expect(steering.details.isOpen).toBe(false);
  });

  it("opens a subtask in the address and the session, and forgets both on its close", async () => {
    const { steering } = renderTaskDetails({ routes: detailsOf(1, 2) });
    act(() => steering.details.openTask(uuidOf(1)));
    act(() => steering.details.openSubtask(uuidOf(2)));
    await waitFor(() => expect(steering.details.currentSubtask?.cardId).toBe(2));
    await waitFor(() => expect(query(steering.address).get("open_subtask")).toBe(uuidOf(2)));
    expect(readSessionJson("current_subtask")).toMatchObject({ cardId: 2 });

    act(() => steering.details.closeSubtask());
    await waitFor(() => expect(query(steering.address).has("open_subtask")).toBe(false));
    expect(steering.details.currentSubtask).toBeNull();
    expect(readSessionJson("current_subtask")).toBeNull();
    expect(steering.details.cardUuid).toBe(uuidOf(1));
  });
});

describe("the card's page in the full layout", () => {
  const FULL = { ...VENDAS, card_painel_size: "full" as const };

  it("goes from the board to the card's page and back to the exact board address", async () => {
    const { steering } = renderTaskDetails({ path: `${BOARD}?view=2&filter=open`, environment: FULL, routes: detailsOf(1) });
    act(() => steering.details.openTask(uuidOf(1)));
    await waitFor(() => expect(steering.address).toBe(`/c/${ACME.uuid}/t/${uuidOf(1)}/card`));
    expect(steering.details.isOpen).toBe(false);
    await act(() => steering.details.closeTask());
    await waitFor(() => expect(steering.address).toBe(`${BOARD}?view=2&filter=open`));
  });

  it("moves a card named on the board's card path to its page, and closing returns to the board without it", async () => {
    const { steering } = renderTaskDetails({ path: `/c/${ACME.uuid}/e/${VENDAS.uuid}/t/${uuidOf(1)}/k?view=2&task_id=${uuidOf(1)}`, environment: FULL, routes: detailsOf(1) });
    await waitFor(() => expect(steering.address).toBe(`/c/${ACME.uuid}/e/${VENDAS.uuid}/t/${uuidOf(1)}/card`));
    await act(() => steering.details.closeTask());
    await waitFor(() => expect(steering.address).toBe(`${BOARD}?view=2`));
  });
});

describe("siblings and tabs", () => {
  it("moves between siblings with the arrows unless typing, keeping the tab; a card opened from a list gets its remembered tab", async () => {
    clearRememberedTabs();
    writeLocal(REMEMBERED_TABS_KEY, JSON.stringify({ [uuidOf(3)]: { tab: "notes", at: Date.now() } }));
    const { steering } = renderTaskDetails({ path: `${BOARD}?tab=checklists`, routes: detailsOf(1, 2, 3) });
    act(() => {
      steering.details.registerTaskSiblings([uuidOf(1), uuidOf(2), uuidOf(3)]);
      steering.details.openTask(uuidOf(1));
    });
    // The first card keeps the address's tab.
    await waitFor(() => expect(steering.details.currentTask?.cardId).toBe(1));
    expect(steering.details.tab).toBe("checklists");
    expect(steering.details.hasPrevTask).toBe(false);

    const typing = document.createElement("textarea");
    document.body.append(typing);
    fireEvent.keyDown(typing, { key: "ArrowDown" });
    expect(steering.details.cardUuid).toBe(uuidOf(1));

    const moved = fireEvent.keyDown(window, { key: "ArrowDown" });
    expect(moved).toBe(false);
    await waitFor(() => expect(steering.details.cardUuid).toBe(uuidOf(2)));
    expect(steering.details.tab).toBe("checklists");
    expect(fireEvent.keyDown(window, { key: "ArrowDown", shiftKey: true })).toBe(true);

    act(() => steering.details.openTask(uuidOf(3), undefined, undefined, false, { replaceStack: true }));
    await waitFor(() => expect(steering.details.tab).toBe("notes"));
    expect(steering.details.hasNextTask).toBe(false);
    expect(fireEvent.keyDown(window, { key: "ArrowDown" })).toBe(true);
    typing.remove();
  });
});
