import { describe, expect, it } from "vitest";
import { deadlineText, requestedAtText } from "./recoveryTexts";

describe("the deadline line", () => {
  it.each([
    ["Você tem 12.5 dias.", { key: "recovery_days", days: 12 }],
    ["Restam 30 dias, depois 2", { key: "recovery_days", days: 30 }],
    ["Resta 1 dia.", { key: "recovery_day", days: 1 }],
    ["0 dias", { key: "recovery_day", days: 0 }],
    ["Prazo quase acabando", "Prazo quase acabando"],
    [null, ""],
  ])("for %j is %j", (message, expected) => {
    expect(deadlineText(message)).toEqual(expected);
  });
});

describe("the request date", () => {
  it.each([
    ["2025-03-05T14:07:00", "05/03/2025 às 14:07"],
    ["2025-03-05 09:05:59", "05/03/2025 às 09:05"],
    ["ontem", "-"],
    [null, "-"],
  ])("%j reads %j", (deletedAt, expected) => {
    expect(requestedAtText(deletedAt)).toBe(expected);
  });
});
