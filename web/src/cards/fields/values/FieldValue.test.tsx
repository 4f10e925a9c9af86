import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { answerApi } from "../../../test/apiAnswers";
import type { CustomField } from "../../cardRecords";
import { FieldValue } from "./FieldValue";
import { nextVote } from "./PollValue";
import { badgeColour, cutText, hasShownValue, shownFieldOf, type ShownField } from "./shownField";

const votes = vi.hoisted(() => ({ send: vi.fn() }));
vi.mock("../fieldWrites", () => ({ votePollViaQueue: votes.send }));

const shown = (fields: Partial<ShownField>): ShownField => ({ id: "1", name: "Campo", type: "text", value: "", source: {}, ...fields });

function draw(field: ShownField, { definition, canEdit = true, condensed = false }: { definition?: CustomField; canEdit?: boolean; condensed?: boolean } = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  return render(<FieldValue field={field} definition={definition} cardId={5} canEdit={canEdit} condensed={condensed} />, { wrapper });
}

describe("value rules", () => {
  it.each([
    ["#ABC", "#aabbcc"],
    ["#12ab9F", "#12ab9f"],
    ["red", "#9ca3af"],
    ["#12345", "#9ca3af"],
    [null, "#9ca3af"],
  ])("badge colour %j", (colour, shown) => {
    expect(badgeColour(colour)).toBe(shown);
  });

  it("cuts a 40-character text to 30 and an ellipsis", () => {
    expect(cutText("a".repeat(40))).toBe(`${"a".repeat(30)}...`);
    expect(cutText("a".repeat(30))).toBe("a".repeat(30));
  });

  it.each<[string, Partial<ShownField>, boolean]>([
    ["a text", { value: "x" }, true],
    ["an empty text", { value: " null " }, false],
    ["people without a value text", { type: "people", source: { people: [{ name: "Ana" }] } }, true],
    ["nobody", { type: "people", source: { people: [] } }, false],
    ["labels", { type: "label", source: { labels: [{ content: "x" }] } }, true],
    ["a poll without votes", { type: "poll" }, true],
  ])("something to draw for %s: %s", (_case, fields, drawn) => {
    expect(hasShownValue(shown(fields))).toBe(drawn);
  });

  it("reads a detail's field from its value rows: type spelling, display value and option colour", () => {
    const field: CustomField = { id: 4, name: " Fase ", type: "Select", option_selects: [{ id: 41, content: "Nova", color: "#00ff00" }] };
    expect(shownFieldOf(field, [{ input_card_id: 4, option_select_id: 41, content: "null" }])).toMatchObject({ id: "4", name: "Fase", type: "select", value: "Nova", color: "#00ff00" });
  });

  it.each([
    [[], 2, false, [2]],
    [[2], 2, false, []],
    [[1], 2, false, [2]],
    [[1], 2, true, [1, 2]],
    [[1, 2], 1, true, [2]],
  ])("the vote after %j and choosing %j (several %j)", (current, option, multiple, next) => {
    expect(nextVote(current, option, multiple)).toEqual(next);
  });
});

describe("a field's value by type", () => {
  it("draws a colour as a dot with the value as its tooltip", () => {
    draw(shown({ type: "color", value: "#ff0000" }));
    expect(screen.getByTestId("colour-value")).toHaveAttribute("title", "#ff0000");
  });

  it("draws people as their initials", () => {
    const { container } = draw(shown({ type: "people", value: "ana, bruno", source: { people: [{ name: "ana" }, { name: "bruno" }] } }));
    expect(container).toHaveTextContent("AB");
  });

  it.each<[string, Partial<ShownField>, CustomField | undefined, number, number]>([
    ["the definition's scale", { value: "3" }, { id: 1, name: "Nota", type: "rating", rating_scale: 10 }, 10, 3],
    ["the card's scale without a definition", { value: "2", source: { rating_scale: 15 } }, undefined, 15, 2],
    ["a scale of 5 by default", { value: "4" }, undefined, 5, 4],
  ])("draws a rating over %s, filled up to the value", (_case, fields, definition, scale, filled) => {
    draw(shown({ type: "rating", ...fields }), { definition });
    const symbols = screen.getByTestId("rating").children;
    expect([symbols.length, [...symbols].filter((symbol) => symbol.getAttribute("data-filled") === "true").length]).toEqual([scale, filled]);
  });

  it("draws nothing for a rating that is no number", () => {
    const { container } = draw(shown({ type: "rating", value: "muito" }));
    expect(container).toBeEmptyDOMElement();
  });

  it.each([
    ["140", "100%"],
    ["-5", "0%"],
    ["abc", "0%"],
  ])("draws progress %j clamped as %j", (value, text) => {
    expect(draw(shown({ type: "progress", value })).container).toHaveTextContent(text);
  });

  it("draws labels and a select as badges", () => {
    draw(shown({ type: "label", source: { labels: [{ content: "Novo", color: "#0f0" }, { content: "Urgente" }] } }));
    draw(shown({ type: "select", value: "Feito", source: { option_select: { color: "#00ff00" } } }));
    expect(screen.getAllByText(/^(Novo|Urgente|Feito)$/).map((badge) => badge.textContent)).toEqual(["Novo", "Urgente", "Feito"]);
  });

  it.each([
    [false, "a".repeat(40)],
    [true, `${"a".repeat(30)}...`],
  ])("cuts a long text only when condensed (%j)", (condensed, text) => {
    expect(draw(shown({ value: "a".repeat(40) }), { condensed }).container).toHaveTextContent(new RegExp(`^${text.replace(/\./g, "\\.")}$`));
  });

  it("counts a poll's votes without the environment's definition", () => {
    expect(draw(shown({ type: "poll", value: "A (2), B (1)", source: { options: [{ votes: 2 }, { votes: 1 }] } })).container).toHaveTextContent("3 votos");
  });
});

describe("a poll with its definition", () => {
  const POLL: CustomField = { id: 7, name: "Voto", type: "poll", option_selects: [{ id: 71, content: "Sim", color: "#00ff00" }, { id: 72, content: "Não" }] };
  const results = { options: [{ option_select_id: 71, votes: 2, voters: [] }], my_vote: { option_select_ids: [] }, anonymous: true };

  beforeEach(() => {
    votes.send.mockReset().mockResolvedValue({});
    answerApi({ "GET /inputs/poll/7/results": () => HttpResponse.json(results) });
  });

  it("sends the chosen option for the field of the definition", async () => {
    draw(shown({ id: "7", type: "poll", source: {} }), { definition: POLL });
    await userEvent.click(await screen.findByText("2"));
    await userEvent.click(await screen.findByRole("radio", { name: /Não/ }));
    await waitFor(() => expect(votes.send).toHaveBeenCalledWith(5, 7, [72]));
  });

  it("shows the options but takes no vote from a user who may not edit", async () => {
    draw(shown({ id: "7", type: "poll", source: {} }), { definition: POLL, canEdit: false });
    await userEvent.click(await screen.findByText("2"));
    expect(await screen.findByRole("radio", { name: /Sim/ })).toBeDisabled();
  });
});
