import { describe, expect, it } from "vitest";
import { countryOfPhone, displayPhone, phoneValue } from "./phone";

describe("phoneValue", () => {
  it.each([
    ["(11) 98765-4321", "br", "+5511987654321"],
    ["11987654321", "br", "+5511987654321"],
    ["+44 20 7946 0958", "br", "+442079460958"],
    ["(201) 555-0123", "us", "+12015550123"],
    ["", "br", ""],
    ["  -- ", "br", ""],
    ["12", "br", "+5512"],
    ["123", "xx", "+123"],
  ])("%j typed in %s is %j", (typed, country, value) => expect(phoneValue(typed, country)).toBe(value));
});

it("reads back the country and the national form of a stored number", () => {
  expect(countryOfPhone("+5511987654321")).toBe("br");
  expect(displayPhone("+5511987654321", "br")).toBe("(11) 98765-4321");
  expect(displayPhone("+12015550123", "br")).toBe("+1 201 555 0123");
});
