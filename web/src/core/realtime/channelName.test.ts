import { describe, expect, it } from "vitest";
import { channelName, withStage } from "./channelName";
import { realtimeStage, stageOf } from "./stage";

describe("the stage word", () => {
  it.each([
    ["http://localhost:8000/api", "dev"],
    ["http://127.0.0.1:8787/api", "dev"],
    ["http://[::1]:8787/api", "dev"],
    ["https://api-d.oxel.app/api", "dev"],
    ["https://API-D.oxel.app/api", "dev"],
    ["https://api.oxel.app/api", "prod"],
    ["https://api.staging-d.oxel.app/api", "prod"],
    ["https://api-dev.oxel.app/api", "prod"],
    ["not an address", "prod"],
    // Unparsable: the whole address stands in for the host name.
    ["api-d.oxel.app/api", "dev"],
  ])("is the stage of %s: %s", (address, stage) => {
    expect(stageOf(address)).toBe(stage);
  });

  it("is prod for the test build's API server", () => {
    expect(realtimeStage).toBe("prod");
  });
});

describe("channel names", () => {
  it.each([
    ["private-prod.user.5", "private-prod.user.5"],
    ["enterprise.3", "prod.enterprise.3"],
    ["prod.enterprise.3", "prod.enterprise.3"],
    ["private-user.7", "private-prod.user.7"],
    ["presence-enterprise.3.note.9", "presence-prod.enterprise.3.note.9"],
    ["private-production.user.1", "private-prod.production.user.1"],
  ])("puts the stage word into %s in a production build", (name, expected) => {
    expect(channelName(name)).toBe(expected);
    expect(channelName(expected)).toBe(expected);
  });

  it("uses the given stage", () => {
    expect(withStage("private-user.7", "dev")).toBe("private-dev.user.7");
  });
});
