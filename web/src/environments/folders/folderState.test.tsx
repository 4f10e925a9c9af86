import { QueryClient } from "@tanstack/react-query";
import { act, render, renderHook, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ColorEmojiPicker } from "../../kit/emoji/ColorEmojiPicker";
import { clearOfflineStore } from "../../offline/clearOfflineStore";
import { offlineDb } from "../../offline/offlineDb";
import { fromServerRow } from "../../offline/rowStamps";
import { answerApi } from "../../test/apiAnswers";
import { environmentsQuery } from "./folderQueries";
import { FolderProvider, SELECTED_FOLDER_KEY, useFolderContext } from "./FolderProvider";

const wrapper = ({ children }: { children: ReactNode }) => <FolderProvider>{children}</FolderProvider>;

describe("the selected folder", () => {
  beforeEach(() => window.localStorage.clear());

  it.each([
    ["nothing stored", null, null],
    ["unreadable text", "{not json", null],
    ["a folder without its record", JSON.stringify({ id: 3 }), null],
    ["a stored folder", JSON.stringify({ id: 3, folder: { id: 3, name: "A" } }), { id: 3, folder: { id: 3, name: "A" } }],
  ])("reads %s", (_case, stored, folder) => {
    if (stored !== null) window.localStorage.setItem(SELECTED_FOLDER_KEY, stored);
    expect(renderHook(() => useFolderContext(), { wrapper }).result.current.folder).toEqual(folder);
  });

  it("stores a change, patches the name or emoji, and refuses use outside its provider", () => {
    const { result } = renderHook(() => useFolderContext(), { wrapper });
    act(() => result.current.handleFolderChange({ id: 4, folder: { id: 4, name: "B", emoji: "" } }));
    act(() => result.current.updateFolderData({ emoji: "📁" }));
    expect(JSON.parse(window.localStorage.getItem(SELECTED_FOLDER_KEY) ?? "null")).toEqual({ id: 4, folder: { id: 4, name: "B", emoji: "📁" } });
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => renderHook(() => useFolderContext())).toThrow("useFolderContext must be used within an FolderProvider");
  });
});

describe("the environments list", () => {
  beforeEach(() => clearOfflineStore());

  it("drops answers that fail normalisation, and offline reads the offline store", async () => {
    const valid = { id: 9, uuid: "u-9", name: "Vendas", enterprise_id: 2 };
    let online = true;
    answerApi({ "GET /environment/user": () => (online ? HttpResponse.json({ environments: [valid, { id: 10, uuid: "u-10", name: "" }] }) : HttpResponse.error()) });
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    expect((await queryClient.fetchQuery(environmentsQuery(2))).map((environment) => environment.id)).toEqual([9]);
    online = false;
    await offlineDb.environments.put(fromServerRow({ ...valid, id: 12, uuid: "u-12" }));
    expect((await new QueryClient().fetchQuery(environmentsQuery(2))).map((environment) => environment.id)).toContain(12);
  });
});

describe("the colour-or-emoji picker", () => {
  it.each([
    [false, false],
    [true, true],
  ])("keepOpen %s leaves it open after a pick: %s", async (keepOpen, open) => {
    const onColorChange = vi.fn();
    render(<ColorEmojiPicker keepOpen={keepOpen} onColorChange={onColorChange} onEmojiChange={() => undefined} />);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Cor" }));
    await user.click(screen.getByRole("button", { name: "Selecionar cor Blue" }));
    expect(onColorChange).toHaveBeenCalledWith("#2563eb");
    expect(screen.queryByRole("button", { name: "Selecionar cor Blue" }) !== null).toBe(open);
  });

  it("disabled, shows only its trigger", async () => {
    render(<ColorEmojiPicker disabled onColorChange={() => undefined} onEmojiChange={() => undefined} />);
    await userEvent.setup().click(screen.getByRole("button", { name: "Cor" }));
    expect(screen.queryByRole("tab")).toBeNull();
  });
});
