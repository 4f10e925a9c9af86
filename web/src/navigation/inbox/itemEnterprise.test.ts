import { describe, expect, it } from "vitest";
import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import type { EnterpriseMembership } from "../../core/enterprise/enterprisesApi";
import { itemEnterprise } from "./itemEnterprise";

const CURRENT = { id: 3, uuid: "current-uuid" };
const LIST: EnterpriseMembership[] = [
  { enterprise_id: 3, enterprise: { id: 3, uuid: "current-uuid" } },
  { enterprise_id: 9, enterprise: { id: 9, uuid: "other-uuid" } },
  // A pivot that names its enterprise only by `enterprise_id`.
  { enterprise_id: 12, enterprise: { uuid: "pivot-uuid" } as Enterprise },
];

describe("the enterprise an inbox item leads to", () => {
  it.each([
    ["another enterprise of the list", 9, CURRENT, LIST, { uuid: "other-uuid", foreign: false }],
    ["an enterprise found by the pivot's id", "12", CURRENT, LIST, { uuid: "pivot-uuid", foreign: false }],
    ["the current enterprise", 3, CURRENT, LIST, { uuid: "current-uuid", foreign: false }],
    ["an item of no enterprise", null, CURRENT, LIST, { uuid: "current-uuid", foreign: false }],
    ["an enterprise the list lacks", 77, CURRENT, LIST, { uuid: "current-uuid", foreign: true }],
    ["any enterprise when the list could not be loaded", 77, CURRENT, null, { uuid: "current-uuid", foreign: false }],
    ["an enterprise of the list with none current", 9, null, LIST, { uuid: "other-uuid", foreign: false }],
    ["an enterprise the list lacks with none current", 77, null, LIST, null],
  ])("%s", (_case, enterpriseId, current, memberships, expected) => {
    expect(itemEnterprise(enterpriseId, current, memberships)).toEqual(expected);
  });
});
