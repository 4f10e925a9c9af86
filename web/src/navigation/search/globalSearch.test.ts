import { describe, expect, it } from "vitest";
import { chatDisplayName, documentKind, messageText, readSearchAnswer, searchParams, type SearchDocument } from "./globalSearch";

const UUID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

describe("the global search", () => {
  it("reads lists, {data} lists and anything else as empty, documents from both sources", () => {
    const answer = readSearchAnswer({
      data: { cards: [{ id: 1 }, "x"], chats: { data: [{ id: 2 }] }, conversas: { data: "no" }, notas: 7, documentos: { anexos: { data: [{ id: 3 }] }, inputs: [{ id: 4 }] } },
    });
    expect(answer).toEqual({
      cards: [{ id: 1 }],
      chats: [{ id: 2 }],
      messages: [],
      notes: [],
      documents: [
        { id: 3, source: "anexo" },
        { id: 4, source: "input" },
      ],
    });
    expect(readSearchAnswer(null)).toEqual({ cards: [], chats: [], messages: [], notes: [], documents: [] });
  });

  it.each([
    [{ category: "tudo", assignedToMe: true, createdByMe: true }, { q: "ana", assigned_to_me: true, created_by_me: true }],
    [{ category: "notas", assignedToMe: true, createdByMe: true }, { q: "ana", type: "notas", created_by_me: true }],
    [{ category: "chats", assignedToMe: true, createdByMe: true }, { q: "ana", type: "chats" }],
  ] as const)("asks with the filters its category allows: %j", (state, params) => {
    expect(searchParams({ text: "  ana ", ...state })).toEqual(params);
  });

  it.each([
    [{ chat_type: "environment", name: "Geral", environment: { name: "Vendas" } }, "Vendas"],
    [{ chat_type: "environment", name: "Geral", environment: { name: UUID } }, "Geral"],
    [{ chat_type: "environment", name: "", environment: null }, "Ambiente sem nome"],
    [{ chat_type: "channel", name: UUID, environment: { name: "Vendas" } }, "Vendas"],
    [{ chat_type: "channel", name: " ", environment: { name: UUID } }, "Sem nome"],
  ])("names chat %j %j", (chat, name) => {
    expect(chatDisplayName(chat)).toBe(name);
  });

  it.each([
    [{ content: "oi" }, "oi"],
    [{ content: "", attachment: { type: "video" } }, "Vídeo"],
    [{ attachment: { type: "sticker" } }, "Anexo"],
    [{ content: null }, "Mensagem sem texto"],
  ])("gives message %j the text %j", (message, text) => {
    expect(messageText({ message_id: 1, ...message })).toBe(text);
  });

  it.each([
    [{ is_image: true, urls: { 250: "/t.png" }, name: "a.png" }, "image"],
    [{ extension: ".MOV", name: "clip" }, "video"],
    [{ name: "voz.opus" }, "audio"],
    [{ name: "README" }, "file"],
  ])("shows document %j as %s", (document, kind) => {
    expect(documentKind({ id: 1, source: "anexo", ...document } as SearchDocument)).toBe(kind);
  });
});
