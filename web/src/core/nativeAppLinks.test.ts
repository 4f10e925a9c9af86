import { describe, expect, it } from "vitest";
import { toNativeAppUrl } from "./nativeAppLinks";

describe("toNativeAppUrl", () => {
  it.each([
    // Spotify, its bare domain meaning the player
    ["https://open.spotify.com/track/4uLU6hMC?si=x", "spotify:track:4uLU6hMC"],
    ["https://spotify.com/playlist/37i9", "spotify:playlist:37i9"],
    ["https://open.spotify.com/", "spotify:"],
    // Figma and Notion, with their "www." forms
    ["https://www.figma.com/file/AbC/Design?node-id=1", "figma://file/AbC/Design?node-id=1"],
    ["https://www.notion.so/team/Page-123?pvs=4", "notion://notion.so/team/Page-123?pvs=4"],
    ["https://notion.so/Page-123", "notion://notion.so/Page-123"],
    // Slack, its bare domain meaning the web app
    ["https://app.slack.com/client/T01/C02?x=1", "slack://client/T01/C02?x=1"],
    ["https://slack.com/client/T01", "slack://client/T01"],
    ["https://discord.com/channels/1/2", "discord://discordapp.com/channels/1/2"],
    ["https://discord.com/invite/abc", null],
    ["https://t.me/oxel_team/12", "tg://resolve?domain=oxel_team"],
    ["https://t.me/", null],
    // Zoom: the meeting password travels encoded
    ["https://zoom.us/j/123456789?pwd=a%2Bb%26c", "zoommtg://zoom.us/join?confno=123456789&pwd=a%2Bb%26c"],
    ["https://zoom.us/j/123456789?pwd=", "zoommtg://zoom.us/join?confno=123456789"],
    ["https://zoom.us/s/123456789", null],
    ["https://zoom.us/j/abc", null],
    ["https://teams.microsoft.com/l/meetup-join/19%3ameeting?context=x", "msteams://l/meetup-join/19%3ameeting?context=x"],
    ["https://maps.apple.com/?q=Lisboa", "maps://?q=Lisboa"],
    ["https://music.apple.com/br/album/x/1?i=2", "itmss://music.apple.com/br/album/x/1?i=2"],
    // WhatsApp: short links and the API host
    ["https://wa.me/5511999998888?text=Ol%C3%A1+%26+tchau", "whatsapp://send?phone=5511999998888&text=Ol%C3%A1%20%26%20tchau"],
    ["https://wa.me/123456", "whatsapp://send?phone=123456"],
    ["https://wa.me/12345", null],
    ["https://wa.me/1234567890123456", null],
    ["https://wa.me/+5511999998888", null],
    ["https://api.whatsapp.com/send/?phone=5511999998888&text=oi", "whatsapp://send?phone=5511999998888&text=oi"],
    ["https://api.whatsapp.com/send?phone=55119", null],
    ["https://api.whatsapp.com/other?phone=5511999998888", null],
    ["https://signal.me/#eu/abc", "sgnl://signal.me/#eu/abc"],
    ["https://signal.me/", null],
    // GitHub: repositories only
    ["https://github.com/oxel/desk", "x-github-client://openRepo/https://github.com/oxel/desk"],
    ["https://github.com/oxel/desk.git/", "x-github-client://openRepo/https://github.com/oxel/desk"],
    ["https://github.com/settings/profile", null],
    ["https://github.com/Marketplace/actions", null],
    ["https://github.com/oxel/desk/issues/1", null],
    ["https://github.com/oxel", null],
    ["https://app.asana.com/0/12/34?f=1", "asanadesktop:///app/0/12/34?f=1"],
    ["https://app.clickup.com/t/86abc?x=1", "clickup://t/86abc?x=1"],
    ["https://app.clickup.com/?x=1", null],
    // no rule applies
    ["https://zoom.us:8443/j/123456789", null],
    ["https://us02web.zoom.us/j/123456789", null],
    ["ftp://zoom.us/j/123456789", null],
    ["https://example.test/j/123456789", null],
  ])("%s gives %j", (link, expected) => {
    expect(toNativeAppUrl(new URL(link))).toBe(expected);
  });
});
