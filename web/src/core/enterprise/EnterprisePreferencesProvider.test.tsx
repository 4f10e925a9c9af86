import { act, render, screen, waitFor } from "@testing-library/react";
import { useLayoutEffect } from "react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { BrowserRouter, Link } from "react-router";
import { beforeEach, describe, expect, it } from "vitest";
import { answerApi, type ApiCall } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { areaKeyOf } from "./enterprisePreferences";
import { EnterprisePreferencesProvider, useEnterprisePreferences, type EnterprisePreferencesValue } from "./EnterprisePreferencesProvider";

const A = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const B = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";

type Pending = { call: ApiCall; answer: (response: Response) => void };

/** Holds every request until the test answers it. */
function heldApi() {
  const pending: Pending[] = [];
  const hold = (call: ApiCall) => new Promise<Response>((answer) => pending.push({ call, answer }));
  answerApi({ "GET /enterprise/preferences": hold, "PUT /enterprise/preferences": hold });
  const take = async (method: string) => {
    await waitFor(() => expect(pending.some((entry) => entry.call.method === method)).toBe(true));
    const index = pending.findIndex((entry) => entry.call.method === method);
    return pending.splice(index, 1)[0] as Pending;
  };
  return { pending, take };
}

const seen: { value: EnterprisePreferencesValue | null } = { value: null };
function Probe() {
  const value = useEnterprisePreferences();
  useLayoutEffect(() => {
    seen.value = value;
  });
  return <output data-testid="preferences">{JSON.stringify(value.preferences)}</output>;
}
const current = () => seen.value as EnterprisePreferencesValue;
const shown = () => JSON.parse(screen.getByTestId("preferences").textContent ?? "null") as unknown;

function renderAt(path: string) {
  window.history.replaceState(null, "", path);
  render(
    <BrowserRouter>
      <EnterprisePreferencesProvider>
        <Probe />
        <Link to={`/c/${A}/notes`}>notes of A</Link>
        <Link to={`/c/${B}`}>B</Link>
      </EnterprisePreferencesProvider>
    </BrowserRouter>,
  );
}

const json = (body: object, status = 200) => HttpResponse.json(body, { status });

beforeEach(() => {
  signIn();
});

describe("EnterprisePreferencesProvider", () => {
  it("loads per enterprise segment, with that enterprise's scope, and answers each area's panel size", async () => {
    const api = heldApi();
    renderAt(`/c/${A}/my-tasks/list`);
    const first = await api.take("GET");
    expect(first.call.headers.get("X-Enterprise-Id")).toBe(A);
    first.answer(json({ data: { my_notes_style: { card_painel_size: "full" }, chats_style: { card_painel_size: "huge" } } }));
    await waitFor(() => expect(current().getLayoutForPath(`/c/${A}/notes`)).toBe("full"));
    expect([current().getLayoutForPath(`/c/${A}/chat/1`), current().getLayoutForPath(`/c/${A}`)]).toEqual(["sidebar", "sidebar"]);

    await userEvent.click(screen.getByText("notes of A"));
    await userEvent.click(screen.getByText("B"));
    const second = await api.take("GET");
    expect(second.call.headers.get("X-Enterprise-Id")).toBe(B);
    second.answer(json({ my_tasks_style: { card_painel_size: "modal" } }));
    await waitFor(() => expect(shown()).toEqual({ my_tasks_style: { card_painel_size: "modal" } }));
    expect(api.pending).toEqual([]);
  });

  it("drops the answer of an enterprise the address has left", async () => {
    const api = heldApi();
    renderAt(`/c/${A}`);
    const late = await api.take("GET");
    await userEvent.click(screen.getByText("B"));
    const ofB = await api.take("GET");
    ofB.answer(json({ data: { chats_style: { card_painel_size: "modal" } } }));
    await waitFor(() => expect(shown()).toEqual({ chats_style: { card_painel_size: "modal" } }));
    late.answer(json({ data: { chats_style: { card_painel_size: "full" } } }));
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(shown()).toEqual({ chats_style: { card_painel_size: "modal" } });
  });

  it("merges the size into the area, sends the whole object, and keeps a failed save's change once later changes overtook it", async () => {
    const api = heldApi();
    renderAt(`/c/${A}`);
    (await api.take("GET")).answer(json({ data: { my_tasks_style: { card_painel_size: "sidebar", sort: "due" }, chats_style: { card_painel_size: "full" } } }));
    await waitFor(() => expect(shown()).not.toEqual({}));

    act(() => current().updateLayout("my_tasks_style", "modal"));
    const save = await api.take("PUT");
    const saved = { my_tasks_style: { card_painel_size: "modal", sort: "due" }, chats_style: { card_painel_size: "full" } };
    expect(save.call.body).toEqual(saved);
    expect(shown()).toEqual(saved);
    save.answer(json({ message: "no" }, 500));
    await waitFor(() => expect(shown()).toEqual({ my_tasks_style: { card_painel_size: "sidebar", sort: "due" }, chats_style: { card_painel_size: "full" } }));

    act(() => current().updateLayout("chats_style", "modal"));
    const overtaken = await api.take("PUT");
    act(() => current().mergePreferences({ my_tasks_style: { card_painel_size: "sidebar", sort: "title" } }));
    overtaken.answer(json({ message: "no" }, 500));
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(shown()).toEqual({ my_tasks_style: { card_painel_size: "sidebar", sort: "title" }, chats_style: { card_painel_size: "modal" } });
  });

  it("keeps the object when a load fails", async () => {
    answerApi({ "GET /enterprise/preferences": () => json({ message: "down" }, 500) });
    renderAt(`/c/${A}`);
    act(() => current().mergePreferences({ my_notes_style: { card_painel_size: "full" } }));
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(shown()).toEqual({ my_notes_style: { card_painel_size: "full" } });
  });

  it("saves nothing for an enterprise whose preferences failed to load", async () => {
    const api = heldApi();
    renderAt(`/c/${A}`);
    (await api.take("GET")).answer(json({ data: { chats_style: { card_painel_size: "full" }, my_tasks_style: { card_painel_size: "modal" } } }));
    await waitFor(() => expect(shown()).not.toEqual({}));
    await userEvent.click(screen.getByText("B"));
    (await api.take("GET")).answer(json({ message: "down" }, 500));
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));

    act(() => current().updateLayout("chats_style", "modal"));
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(shown()).toEqual({ chats_style: { card_painel_size: "modal" }, my_tasks_style: { card_painel_size: "modal" } });
    expect(api.pending).toEqual([]);
  });

  it("throws outside its provider", () => {
    expect(() => render(<Probe />)).toThrow("useEnterprisePreferences must be used within EnterprisePreferencesProvider");
  });

  it.each([
    ["/c/u/my-tasks/calendar", "my_calendar_style"],
    ["/c/u/my-tasks/list", "my_tasks_style"],
    ["/c/u/notes?note=3", "my_notes_style"],
    ["/c/u/chat/12/messages", "chats_style"],
    ["/c/u/e/v/k", "my_tasks_style"],
  ])("areaKeyOf %s is %s", (address, area) => {
    expect(areaKeyOf(address)).toBe(area);
  });
});
