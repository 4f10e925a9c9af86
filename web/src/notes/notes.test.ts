import { QueryClient } from "@tanstack/react-query";
import { AxiosError, AxiosHeaders } from "axios";
import { describe, expect, it, vi } from "vitest";
import { extractMentions } from "./extractMentions";
import { NoteVersionConflictError, noteRequestError } from "./noteVersionConflict";
import { notesCreateBus } from "./notesCreateBus";
import { createNoteHandlers } from "./notesRealtime";

describe("extractMentions", () => {
  it("reads user, all, here and channel mentions from links at any depth", () => {
    const document = [
      { type: "p", children: [{ text: "oi " }, { type: "a", url: "user:42", children: [{ text: "@Ana" }] }] },
      { type: "p", children: [{ type: "a", url: "user:all", children: [{ text: "@all" }] }, { type: "a", url: "https://x.test", children: [] }] },
    ];
    expect(extractMentions(JSON.stringify(document))).toEqual([
      { type: "mention", value: "@Ana", user_id: 42, id: "42" },
      { type: "mention", value: "@all", user_id: "all", id: "all" },
    ]);
  });

  it.each(["not json", "{}", '"text"'])("finds none in %j", (text) => {
    expect(extractMentions(text)).toEqual([]);
  });
});

function httpError(status: number, data: unknown): AxiosError {
  const headers = new AxiosHeaders();
  return new AxiosError("failed", "ERR_BAD_REQUEST", undefined, undefined, { status, statusText: "", data, headers, config: { headers } });
}

describe("NoteVersionConflictError", () => {
  it("replaces a 409 version conflict, with the server's message or the default one", () => {
    const conflict = { error: "version_conflict", version: 4, title: "T" };
    const error = noteRequestError(httpError(409, conflict));
    expect(error).toBeInstanceOf(NoteVersionConflictError);
    expect((error as NoteVersionConflictError).message).toBe("Conflito de versão da nota.");
    expect((error as NoteVersionConflictError).conflict).toEqual(conflict);
    expect((noteRequestError(httpError(409, { ...conflict, message: "Editada por Ana" })) as Error).message).toBe("Editada por Ana");
  });

  it.each([httpError(409, { error: "other" }), httpError(500, { error: "version_conflict" }), new Error("x")])("passes other errors on", (error) => {
    expect(noteRequestError(error)).toBe(error);
  });
});

describe("note realtime handlers", () => {
  function setUp() {
    const queryClient = new QueryClient();
    queryClient.setQueryData(["note", 5], { id: 5, title: "Old", description: "", version: 1 });
    queryClient.setQueryData(["notes", "active", "mine"], {
      notes: [{ id: 5, title: "Old" }],
      root_notes: [{ id: 6, title: "Other" }],
      folders: [{ id: 1, notes: [{ id: 5, title: "Old" }], children: [] }],
    });
    const invalidateTrash = vi.fn();
    return { queryClient, invalidateTrash, handlers: createNoteHandlers({ queryClient, userId: 1, invalidateTrash }) };
  }

  it("patches the note and its titles from an event with content", () => {
    const { queryClient, handlers } = setUp();
    handlers.handleNoteRealtime({ note_id: 5, actor_id: 2, content: { title: "New", description: [{ text: "x" }], version: 2 } });
    expect(queryClient.getQueryData(["note", 5])).toEqual({ id: 5, title: "New", description: '[{"text":"x"}]', version: 2 });
    expect(queryClient.getQueryData(["notes", "active", "mine"])).toMatchObject({
      notes: [{ title: "New" }],
      root_notes: [{ title: "Other" }],
      folders: [{ notes: [{ title: "New" }] }],
    });
  });

  it("ignores the user's own edits and hands trash events to the callback", () => {
    const { queryClient, handlers, invalidateTrash } = setUp();
    handlers.handleNoteRealtime({ note_id: 5, actor_id: "1", content: { title: "Mine" } });
    expect(queryClient.getQueryData(["note", 5])).toMatchObject({ title: "Old" });
    handlers.handleNoteTrashEvent({ note_id: 5 });
    expect(invalidateTrash).toHaveBeenCalledOnce();
  });
});

it("keeps a note-create request until the notes page listens", () => {
  notesCreateBus.request({ folderId: 3 });
  const listener = vi.fn();
  const stop = notesCreateBus.listen(listener);
  expect(listener).toHaveBeenCalledWith({ folderId: 3 });
  notesCreateBus.request({ folderId: null });
  expect(listener).toHaveBeenLastCalledWith({ folderId: null });
  stop();
});
