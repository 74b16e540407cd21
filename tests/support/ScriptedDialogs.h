#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mivaro::testing {

// Answers dialogs from a script and records every message shown.
class ScriptedDialogs final : public Dialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageButtons buttons;
        MessageIcon icon;
    };

    std::deque<MessageResult> answers;                  // used in order; Ok when exhausted
    std::deque<std::optional<std::string>> fileAnswers; // nullopt = cancelled
    std::vector<Message> messages;
    std::vector<std::string> fileFilters;
    std::vector<std::string> fileTitles;                   // of the open-file dialogs, in order
    std::vector<std::string> fileStarts;                   // their starting file names
    std::deque<std::optional<FontWithColour>> fontAnswers; // nullopt = cancelled; so when exhausted
    std::deque<std::optional<int>> colourAnswers;          // likewise
    std::vector<FontWithColour> fontRequests;              // what each font dialog opened on
    std::vector<int> colourRequests;                       // what each colour dialog opened on
    // Set: the rules' texts are translated as in the program; unset: they stay the sources.
    std::function<std::string(const char* context, const char* source)> translator;

    MessageResult showMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override {
        messages.push_back({text, caption, buttons, icon});
        if (answers.empty())
            return MessageResult::Ok;
        MessageResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string>
    openFileName(const std::string& filter, const std::string& title = std::string(),
                 const std::string& initialFile = std::string()) override {
        fileTitles.push_back(title);
        fileStarts.push_back(initialFile);
        return nextFile(filter);
    }
    std::optional<std::string> saveFileName(const std::string& filter,
                                            const std::string& defaultExtension) override {
        return nextFile(filter + " default:" + defaultExtension);
    }

    std::optional<FontWithColour> chooseFont(const FontWithColour& initial) override {
        fontRequests.push_back(initial);
        return next(fontAnswers);
    }
    std::optional<int> chooseColour(int initial) override {
        colourRequests.push_back(initial);
        return next(colourAnswers);
    }

    std::string translate(const char* context, const char* source) const override {
        return translator ? translator(context, source) : source;
    }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>>& answers) {
        if (answers.empty())
            return std::nullopt;
        std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> nextFile(const std::string& filter) {
        fileFilters.push_back(filter);
        if (fileAnswers.empty())
            return std::nullopt;
        std::optional<std::string> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace mivaro::testing
