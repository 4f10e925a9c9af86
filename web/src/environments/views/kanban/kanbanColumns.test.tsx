import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { CustomField } from "../../../cards/cardRecords";
import { kanbanColumns } from "./kanbanColumns";
import { VISIBILITY_CHANGED_EVENT, useVisibilityChanges } from "../../board/viewSettings/legacyHideMarks";

const field = (id: number, fields: Partial<CustomField>): CustomField => ({ id, name: `Campo ${id}`, type: "text", ...fields });
const label = (_key: string, fallback: string) => fallback;

describe("the kanban's columns", () => {
  it("leaves out native fields an older mark hides and custom fields not shown on cards", () => {
    window.localStorage.setItem("visibilityy_9_tags", "hidden");
    window.localStorage.setItem("visibilityy_9_date", "card");
    window.localStorage.setItem("visibilityy_9_priority", "show");
    window.localStorage.setItem("visibilityy_8_description", "hide");
    const fields = [
      field(1, { hide: 0, view_option: "BOTH" }),
      field(2, { hide: 0 }),
      field(3, { hide: 0, view_option: "ONLY_CARD" }),
      field(4, { hide: 0, view_option: "ONLY_DETAIL" }),
      field(5, { hide: 1, view_option: "BOTH" }),
    ];
    expect(kanbanColumns(9, fields, label).map((column) => column.id)).toEqual([
      "description",
      "date_created",
      "priority",
      "responsible",
      "input_1",
      "input_2",
      "input_3",
    ]);
  });

  it("counts the settings' visibility-changed events", () => {
    const { result } = renderHook(() => useVisibilityChanges());
    act(() => {
      window.dispatchEvent(new Event(VISIBILITY_CHANGED_EVENT));
    });
    expect(result.current).toBe(1);
  });
});
