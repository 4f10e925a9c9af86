import { describe, expect, it } from "vitest";
import { queryKeys } from "./queryKeys";

describe("queryKeys", () => {
  it.each([
    [queryKeys.environmentBoard("7"), ["environment-board", 7]],
    [queryKeys.environmentBoard(7, { page: 1 }), ["environment-board", 7, { page: 1 }]],
    [queryKeys.environmentBoard(), ["environment-board"]],
    [queryKeys.pipelineCardsByColumn("7", "12"), ["pipeline-cards-by-column", 7, 12]],
    [queryKeys.folders("3", 5), ["folders", 3, 5]],
    [queryKeys.chatMessages("b4f0-chat"), ["chat-messages", "b4f0-chat"]],
    [queryKeys.cardDataV2("1e2d"), ["cardDataV2", "1e2d"]],
    [queryKeys.cardCreators("environment", 9), ["card-creators", "environment", "9"]],
    [queryKeys.cardCreators("enterprise", "3"), ["card-creators", "enterprise", 3]],
    [queryKeys.subtask("12"), ["subtask", 12]],
    [queryKeys.role(3), ["role", "3"]],
    [queryKeys.role("3"), ["role", "3"]],
    [queryKeys.notifications(1, "unread", "uuid-1"), ["notifications", 1, "unread", "uuid-1"]],
  ])("%j", (built, expected) => {
    expect(built).toEqual(expected);
  });
});
